#include "ui/record/recording.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <charconv>

namespace ostrel {

std::string RecordedLine(const std::string& command) {
    // A JSON string: written inside an array, then unwrapped.
    const QString text = QString::fromUtf8(command.data(), static_cast<qsizetype>(command.size()));
    QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return json.mid(1, json.size() - 2).toStdString() + "\n";
}

std::optional<std::string> CommandOfRecordedLine(const std::string& line) {
    std::string s = line;
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (s.find_first_not_of(" \t") == std::string::npos) return std::string();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + s + "]"), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    const QJsonArray array = doc.array();
    if (array.size() != 1 || !array[0].isString()) return std::nullopt;
    return array[0].toString().toStdString();
}

std::string ExactDecimal(float r) {
    // The shortest text that reads back as the same double; a float is
    // exactly a double, so the double read back converts to the same float.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(r));
    return std::string(buffer, result.ptr);
}

Recorder::~Recorder() { Close(); }

bool Recorder::Open(const std::string& path) {
    Close();
    file_.setFileName(QString::fromStdString(path));
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) return false;
    committed_ = 0;
    ticks_ = 0;
    inInput_ = false;
    draws_.clear();
    answers_.clear();
    notes_.clear();
    return true;
}

void Recorder::Close() {
    if (!file_.isOpen()) return;
    // An input cut short by the end of the program is kept as far as it went.
    Commit(TickRun() + (inInput_ ? BlockText() : ""));
    file_.close();
}

void Recorder::Comment(const std::string& text) {
    if (!isOpen()) return;
    Commit(TickRun() + RecordedLine("# " + text));
    ticks_ = 0;
}

void Recorder::Begin(const std::string& command) {
    if (!isOpen()) return;
    inInput_ = true;
    command_ = command;
    answers_.clear();
    notes_.clear();
    // Values drawn before the input (none, as the game is built) stay in draws_.
}

void Recorder::Drawn(float r) {
    if (isOpen()) draws_.push_back(r);
}

void Recorder::BoxShown(const std::string& title, const std::string& text) {
    if (!isOpen()) return;
    std::string note = "box: " + title + ": " + text;
    if (!inInput_) return Comment(note);
    notes_.push_back("# " + note);
    WriteTail(TickRun() + BlockText());
}

void Recorder::Answered(const std::string& answer) {
    if (isOpen() && inInput_) answers_.push_back(answer);
}

void Recorder::End() {
    if (!isOpen() || !inInput_) return;
    inInput_ = false;
    const bool plainTick = command_ == "tick" && draws_.empty() && answers_.empty() && notes_.empty();
    if (plainTick) {
        ++ticks_;
        if (ticks_ >= kTickRun) {
            Commit(TickRun());
            ticks_ = 0;
        } else {
            WriteTail(TickRun());
        }
    } else {
        Commit(TickRun() + BlockText());
        ticks_ = 0;
    }
    draws_.clear();
    answers_.clear();
    notes_.clear();
}

std::string Recorder::TickRun() const {
    if (ticks_ == 0) return "";
    return RecordedLine(ticks_ == 1 ? "tick" : "tick " + std::to_string(ticks_));
}

std::string Recorder::BlockText() const {
    std::string text;
    if (!draws_.empty()) {
        std::string rnd = "rnd";
        for (float r : draws_) rnd += " " + ExactDecimal(r);
        text += RecordedLine(rnd);
    }
    for (const std::string& a : answers_) text += RecordedLine("answer " + a);
    text += RecordedLine(command_);
    for (const std::string& n : notes_) text += RecordedLine(n);
    return text;
}

void Recorder::WriteTail(const std::string& tail) {
    file_.seek(committed_);
    // Unbuffered: once written, the lines are the system's, whatever
    // becomes of the program.
    file_.write(tail.data(), static_cast<qint64>(tail.size()));
    file_.resize(committed_ + static_cast<qint64>(tail.size()));
}

void Recorder::Commit(const std::string& text) {
    WriteTail(text);
    committed_ += static_cast<qint64>(text.size());
}

}  // namespace ostrel
