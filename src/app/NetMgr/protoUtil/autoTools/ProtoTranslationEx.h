#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ProtoFile;

// One field of a rule table.
struct ProtoEntry {
    std::string type; // type word or record name
    std::uint32_t count = 1;
    std::string key; // lower case
};

// The rule table of one message or record.
struct ProtoRule {
    std::string name;
    std::string baseClass; // empty without a base
    std::string proto;     // "type,count,key, " per field
    std::vector<ProtoEntry> entries;
};

// The rule generator: reads the message-structure headers and writes one rule module per
// header (the format is described in docs/protocol.md).
class ProtoTranslationEx {
public:
    // Translates every header of the list from inputDir into outputDir, in list order; stops
    // at the first header that fails.
    [[nodiscard]] bool batchTranslation(const std::filesystem::path& inputDir, const std::filesystem::path& outputDir);
    [[nodiscard]] bool batchTranslation(std::span<const ProtoFile> files, const std::filesystem::path& inputDir,
                                        const std::filesystem::path& outputDir);
    // Translates one header into one rule module, replacing the output file.
    [[nodiscard]] bool translationProtofile(const std::filesystem::path& outputPath,
                                            const std::filesystem::path& inputPath);
    // The records of one header as rule tables, in declaration order; nothing when the
    // header's brackets do not match.
    std::optional<std::vector<ProtoRule>> checkBuf(std::string_view headerText);

    // The text of the rule module that holds the rules.
    static std::string formatModule(const std::vector<ProtoRule>& rules);
};
