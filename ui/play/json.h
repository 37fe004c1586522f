// A small JSON writer for the headless player's answers: one value per line,
// object fields in the order they are written.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::json {

std::string Quote(std::string_view s);

class Object {
public:
    Object& Field(std::string_view key, std::string_view rawJson);
    Object& Str(std::string_view key, std::string_view value) { return Field(key, Quote(value)); }
    Object& Num(std::string_view key, long long value) { return Field(key, std::to_string(value)); }
    Object& Bool(std::string_view key, bool value) { return Field(key, value ? "true" : "false"); }
    std::string str() const { return out_ + "}"; }

private:
    std::string out_ = "{";
};

}  // namespace ostrel::json
