/*
 * Builds JSON text: Quote escapes a string, and Object appends "key": value pairs, taking each
 * value as ready-made JSON, to a buffer that only str() closes.
 */
#include "ui/play/json.h"

#include <cstdio>

namespace ostrel::json {

std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);  // UTF-8 passes through
                }
        }
    }
    return out + "\"";
}

Object& Object::Field(std::string_view key, std::string_view rawJson) {
    // out_ starts as "{", so a size above one means a field came before and this one needs a
    // separator.
    if (out_.size() > 1) out_ += ", ";
    out_ += Quote(key);
    out_ += ": ";
    out_ += rawJson;
    return *this;
}

}  // namespace ostrel::json
