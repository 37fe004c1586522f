/*
 * Holds the window's controls as owned records in creation order, with a name index over them, and
 * hands out integer handles that are positions in that order. Add is the only path by which
 * controls enter: AddPage and AddAt set defaults or convert pixel layout to twips after it, and
 * Keep binds a just-made control to a ControlId or an array element. Look-ups by name or handle
 * first count down an optional test fault. Menu commands live in their own vector, whose positions
 * serve as MenuId handles, and page queries scan controls in creation order.
 */
#include "pages/form/form.h"

#include <stdexcept>

namespace ostrel {

// Reading outside the picture yields white rather than failing: At(-1, 0) or At(width, 0) is
// kWhite. Pixels are row-major, so (3, 2) in a 10-wide picture is index 2*10+3 = 23.
Long Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kWhite;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

void Picture::Set(int x, int y, Long colour) {
    // Writes outside the bounds are dropped, matching the clipping of At.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * width + x] = colour;
}

Picture Picture::Blank(int width, int height, Long colour) {
    Picture p;
    p.width = width;
    p.height = height;
    // The product is taken in size_t, so two large int dimensions do not overflow int before the
    // allocation.
    p.pixels.assign(static_cast<std::size_t>(width) * height, colour);
    return p;
}

std::string ControlName(std::string_view base, int index) {
    std::string name(base);
    // A negative index marks a single control and leaves the name bare: base "LabMake3" with index
    // 2 gives "LabMake3(2)", with -1 gives "LabMake3".
    if (index >= 0) name += "(" + std::to_string(index) + ")";
    return name;
}

Form::Form() = default;

Control& Form::Add(ControlKind kind, std::string_view base, int index, std::string_view parent) {
    auto c = std::make_unique<Control>();
    c->name = ControlName(base, index);
    c->base = std::string(base);
    c->index = index;
    c->kind = kind;
    c->parent = std::string(parent);
    // zOrder is the control's position in controls_, which is what ControlId stores; a control
    // rejected below is never pushed, so positions stay dense.
    c->zOrder = static_cast<int>(controls_.size());
    // The duplicate check runs before either container changes, so a throw leaves the form as it
    // was.
    if (byName_.count(c->name)) throw std::logic_error("duplicate control " + c->name);
    // The reference stays valid across push_back because each control lives in its own unique_ptr;
    // growing the vector moves only the pointers.
    Control& ref = *c;
    byName_.emplace(c->name, &ref);
    controls_.push_back(std::move(c));
    return ref;
}

Control& Form::AddPage(std::string_view name) {
    Control& p = Add(ControlKind::Page, name, -1, "");
    p.width = kPageWidth;
    p.height = kPageHeight;
    p.backColor = kButtonFace;
    // Pages start hidden, so FrontPage stays empty until one is shown.
    p.visible = false;
    return p;
}

Control& Form::AddAt(ControlKind kind, std::string_view base, int index, std::string_view page, int x, int y,
                     int width, int height, std::string_view caption) {
    Control& c = Add(kind, base, index, page);
    // Pixels become twips at 15 each: x = 10 gives left = 150.
    c.left = x * kTwipsPerPixel;
    c.top = y * kTwipsPerPixel;
    c.width = width * kTwipsPerPixel;
    c.height = height * kTwipsPerPixel;
    c.caption = std::string(caption);
    return c;
}

Control* Form::Find(std::string_view name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const Control* Form::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Control& Form::operator[](std::string_view name) {
    // The countdown moves only while positive and fires once, on the look-up that brings it to
    // zero; a countdown of 0 stays off.
    if (faultCountdown_ > 0 && --faultCountdown_ == 0) RaiseOverflow();
    Control* c = Find(name);
    // A name the form does not hold is a programming error of the game; it
    // surfaces as the run-time error for a missing object.
    if (!c) throw std::out_of_range("no control " + std::string(name));
    return *c;
}

Control& Form::At(std::string_view base, int index) { return (*this)[ControlName(base, index)]; }

ControlId ControlArray::operator()(int index) const {
    // Rejects negative indexes, indexes past the highest element kept, and gaps left undeclared by
    // resize: with elements 1 to 3 kept, index 0 throws.
    if (index < 0 || index >= static_cast<int>(elements_.size()) || !elements_[index].declared())
        throw std::out_of_range("no control " + ControlName(base_, index));
    return elements_[index];
}

void Form::Keep(ControlId& handle, const Control& c) const {
    // A handle binds once; a second Keep throws rather than redirecting it.
    if (handle.declared()) throw std::logic_error("a second control for the handle of " + c.name);
    handle = ControlId(c.zOrder);
}

void Form::Keep(ControlArray& handle, const Control& c) const {
    if (c.index < 0) throw std::logic_error(c.name + " is no element of an array");
    // The first element kept names the array, and every later element must share that base.
    if (handle.base_.empty()) handle.base_ = c.base;
    if (handle.base_ != c.base) throw std::logic_error(c.name + " is no element of " + handle.base_);
    // The vector grows to reach the index, filling any gaps with undeclared handles.
    if (static_cast<int>(handle.elements_.size()) <= c.index) handle.elements_.resize(c.index + 1);
    handle.elements_[c.index] = ControlId(c.zOrder);
}

Control& Form::operator[](ControlId id) {
    if (faultCountdown_ > 0 && --faultCountdown_ == 0) RaiseOverflow();
    if (!id.declared()) throw std::logic_error("a handle used before its control was declared");
    // at() bounds-checks the slot; a slot from Keep is always below the control count, since the
    // form has no way to remove controls.
    return *controls_.at(static_cast<std::size_t>(id.slot_));
}

const std::string& Form::NameOf(ControlId id) const {
    if (!id.declared()) throw std::logic_error("a handle used before its control was declared");
    return controls_.at(static_cast<std::size_t>(id.slot_))->name;
}

MenuId Form::AddMenuItem(std::string_view name, std::string_view caption, std::string_view inMenu) {
    for (const MenuItem& item : menu)
        if (item.name == name) throw std::logic_error("two menu commands " + std::string(name));
    menu.push_back({std::string(name), std::string(caption), std::string(inMenu)});
    // The handle is the item's position in menu, which only grows.
    return MenuId(static_cast<int>(menu.size()) - 1);
}

const Form::MenuItem& Form::operator[](MenuId id) const {
    if (!id.declared()) throw std::logic_error("a menu handle used before its command was declared");
    return menu.at(static_cast<std::size_t>(id.slot_));
}

std::string Form::FrontPage() const {
    std::string front;
    for (const auto& c : controls_)
        if (c->kind == ControlKind::Page && c->visible) front = c->name;
    return front;
}

std::vector<std::string> Form::PageNames() const {
    std::vector<std::string> out;
    for (const auto& c : controls_)
        if (c->kind == ControlKind::Page) out.push_back(c->name);
    return out;
}

std::vector<std::string> Form::VisiblePages() const {
    std::vector<std::string> out;
    for (const auto& c : controls_)
        if (c->kind == ControlKind::Page && c->visible) out.push_back(c->name);
    return out;
}

}  // namespace ostrel
