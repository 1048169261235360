#include "app/NetMgr/protoUtil/autoTools/ProtoTranslationEx.h"

#include "app/NetMgr/protoUtil/autoTools/toolsDefine.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Lines cut at their first slash (the rest is a comment), trimmed, empty ones dropped; then
// split at blanks, colons, commas and semicolons, with brackets as tokens of their own.
std::vector<std::string> tokenize(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        auto lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (const auto slash = line.find('/'); slash != std::string_view::npos) {
            line = line.substr(0, slash);
        }
        line = trim(line);
        std::string token;
        const auto flush = [&] {
            const std::string_view trimmed = trim(token);
            if (!trimmed.empty()) {
                tokens.emplace_back(trimmed);
            }
            token.clear();
        };
        for (const char c : line) {
            switch (c) {
            case ' ':
            case '\t':
            case '\r':
            case '\v':
            case '\f':
            case ':':
            case ',':
            case ';':
                flush();
                break;
            case '(':
            case ')':
            case '<':
            case '>':
            case '{':
            case '}':
                flush();
                tokens.emplace_back(1, c);
                break;
            default:
                token.push_back(c);
                break;
            }
        }
        flush();
    }
    return tokens;
}

struct Field {
    std::string macro;
    std::vector<std::string> args;
};

struct Frame {
    std::string name;
    std::string base;
    std::vector<Field> fields;
};

struct Record {
    std::string name;
    std::string base;
    std::vector<Field> fields;
};

bool isFieldMacro(std::string_view token) { return protoTypeKey(token).has_value(); }

// A named length, else a whole decimal number, else 0.
std::uint32_t countOf(std::string_view argument) {
    if (const auto named = protoCommonDefine(argument)) {
        return *named;
    }
    std::uint32_t value = 0;
    const char* end = argument.data() + argument.size();
    const auto [ptr, ec] = std::from_chars(argument.data(), end, value);
    if (ec != std::errc{} || ptr != end || argument.empty()) {
        return 0;
    }
    return value;
}

std::optional<ProtoRule> formatRecord(const Record& record) {
    ProtoRule rule;
    rule.name = record.name;
    rule.baseClass = record.base;
    int dataCounter = 0;
    for (const Field& field : record.fields) {
        const auto& args = field.args;
        const bool multiBuffer = field.macro == "__STRUCT_MULTBUFFB_ADD" || field.macro == "__STRUCT_MULTBUFFB_ADDTYPE";
        const bool single = field.macro == "__STRUCT";
        const std::size_t needed = (multiBuffer || single) ? 2 : 1;
        if (args.size() < needed) {
            engine::logError("ProtoTranslationEx:checkBuf failed: %s in %s needs %zu argument(s), has %zu",
                             field.macro.c_str(), record.name.c_str(), needed, args.size());
            return std::nullopt;
        }
        ProtoEntry entry;
        if (multiBuffer) {
            entry = {args[1], 0, "data" + std::to_string(++dataCounter)};
        } else if (single) {
            entry = {args[0], 1, args[1]};
        } else if (args.size() == 1) {
            entry = {std::string(*protoTypeKey(field.macro)), 1, args[0]};
        } else if (args.size() == 2) {
            entry = {std::string(*protoTypeKey(field.macro)), countOf(args[1]), args[0]};
        } else if (args.size() == 3) {
            entry = {args[0], countOf(args[2]), args[1]};
        } else {
            entry = {args[0], 0, args[1]};
        }
        entry.key = lowerCase(entry.key);
        rule.proto += entry.type + "," + std::to_string(entry.count) + "," + entry.key + ", ";
        rule.entries.push_back(std::move(entry));
    }
    return rule;
}

// A header in another encoding must not stop the tool: bytes that are not UTF-8 become U+FFFD.
std::string jsonText(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::optional<std::vector<ProtoRule>> ProtoTranslationEx::checkBuf(std::string_view headerText) {
    std::vector<std::string> ops;
    std::vector<std::string> values;
    std::vector<Frame> frames;
    std::string pendingName;
    std::string pendingBase;
    std::vector<Record> built;
    std::map<std::string, std::size_t, std::less<>> builtIndex;

    const auto top = [&]() -> std::string_view { return ops.empty() ? std::string_view{} : ops.back(); };

    for (const std::string& token : tokenize(headerText)) {
        if (token == "struct" || token == "public" || token == "{" || token == "<" || token == "(" ||
            isFieldMacro(token)) {
            if (token == "{") {
                frames.push_back({std::move(pendingName), std::move(pendingBase), {}});
                pendingName.clear();
                pendingBase.clear();
            }
            if (token == "{" || token == "(" || token == "<") {
                values.clear();
            }
            ops.push_back(token);
        } else if (token == ")") {
            if (top() != "(") {
                engine::logError("Faile in checkBuf (");
                return std::nullopt;
            }
            ops.pop_back();
            std::vector<std::string> args = std::move(values);
            values.clear();
            if (!ops.empty() && isFieldMacro(top())) {
                Field field{ops.back(), std::move(args)};
                ops.pop_back();
                // A field macro outside any record body is not a field.
                if (!frames.empty()) {
                    frames.back().fields.push_back(std::move(field));
                }
            }
        } else if (token == ">") {
            if (top() != "<") {
                engine::logError("Faile in checkBuf <");
                return std::nullopt;
            }
            ops.pop_back();
            values.clear();
        } else if (token == "}") {
            if (top() != "{") {
                engine::logError("Faile in checkBuf {");
                return std::nullopt;
            }
            ops.pop_back();
            Frame frame = std::move(frames.back());
            frames.pop_back();
            if (frame.name.empty()) {
                continue;
            }
            Record record{frame.name, frame.base, {}};
            if (const auto base = builtIndex.find(frame.base); base != builtIndex.end()) {
                record.fields = built[base->second].fields;
            }
            record.fields.insert(record.fields.end(), std::make_move_iterator(frame.fields.begin()),
                                 std::make_move_iterator(frame.fields.end()));
            if (const auto known = builtIndex.find(record.name); known != builtIndex.end()) {
                built[known->second] = std::move(record);
            } else {
                builtIndex.emplace(record.name, built.size());
                built.push_back(std::move(record));
            }
        } else if (top() == "struct") {
            pendingName = token;
            ops.pop_back();
        } else if (top() == "public") {
            pendingBase = token;
            ops.pop_back();
        } else if (top() == "(" || top() == "<") {
            values.push_back(token);
        }
    }

    // A record left open would silently vanish from the module.
    for (const std::string& op : ops) {
        if (op == "{" || op == "(" || op == "<") {
            engine::logError("ProtoTranslationEx:checkBuf failed: unclosed %s", op.c_str());
            return std::nullopt;
        }
    }

    std::vector<ProtoRule> rules;
    rules.reserve(built.size());
    for (const Record& record : built) {
        auto rule = formatRecord(record);
        if (!rule) {
            return std::nullopt;
        }
        rules.push_back(std::move(*rule));
    }
    return rules;
}

std::string ProtoTranslationEx::formatModule(const std::vector<ProtoRule>& rules) {
    std::ostringstream out;
    out << "{";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const ProtoRule& rule = rules[i];
        out << (i == 0 ? "\n" : ",\n");
        out << "  " << jsonText(rule.name) << ": {\n";
        if (!rule.baseClass.empty()) {
            out << "    \"base_class\": " << jsonText(rule.baseClass) << ",\n";
        }
        out << "    \"proto\": " << jsonText(rule.proto) << ",\n";
        if (rule.entries.empty()) {
            out << "    \"entries\": []\n";
        } else {
            out << "    \"entries\": [\n";
            for (std::size_t e = 0; e < rule.entries.size(); ++e) {
                const ProtoEntry& entry = rule.entries[e];
                out << "      {\"@TYPE\": " << jsonText(entry.type) << ", \"@COUNT\": " << entry.count
                    << ", \"@KEY\": " << jsonText(entry.key) << "}" << (e + 1 < rule.entries.size() ? ",\n" : "\n");
            }
            out << "    ]\n";
        }
        out << "  }";
    }
    out << (rules.empty() ? "}\n" : "\n}\n");
    return out.str();
}

bool ProtoTranslationEx::translationProtofile(const std::filesystem::path& outputPath,
                                              const std::filesystem::path& inputPath) {
    std::ifstream in(inputPath, std::ios::binary);
    if (!in) {
        engine::logError("ProtoTranslationEx:translationProtofile failed to read %s", inputPath.string().c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto rules = checkBuf(text.str());
    if (!rules) {
        engine::logError("ProtoTranslationEx:translationProtofile wrote nothing for %s", inputPath.string().c_str());
        return false;
    }

    // Written beside the target and renamed over it, so a failed write leaves the old module.
    std::error_code ec;
    if (outputPath.has_parent_path()) {
        std::filesystem::create_directories(outputPath.parent_path(), ec);
    }
    std::filesystem::path temp = outputPath;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << formatModule(*rules);
        if (!out.flush()) {
            engine::logError("ProtoTranslationEx:translationProtofile failed to write %s", temp.string().c_str());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, outputPath, ec);
    if (ec) {
        engine::logError("ProtoTranslationEx:translationProtofile failed to replace %s: %s",
                         outputPath.string().c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    engine::logInfo("ProtoTranslationEx: %s -> %s", inputPath.string().c_str(), outputPath.string().c_str());
    return true;
}

bool ProtoTranslationEx::batchTranslation(const std::filesystem::path& inputDir,
                                          const std::filesystem::path& outputDir) {
    return batchTranslation(PROTO_PATH::FILE, inputDir, outputDir);
}

bool ProtoTranslationEx::batchTranslation(std::span<const ProtoFile> files, const std::filesystem::path& inputDir,
                                          const std::filesystem::path& outputDir) {
    for (const ProtoFile& file : files) {
        std::string moduleFile(file.module);
        moduleFile += PROTO_PATH::PROTO_MODULE_EXT;
        if (!translationProtofile(outputDir / moduleFile, inputDir / std::string(file.header))) {
            return false;
        }
    }
    return true;
}
