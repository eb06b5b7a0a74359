#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneRefs.h"

namespace douse {

// Reads a component's fields from one JSON object of a scene or template file. Every read
// marks its key as used, so that once the component's registered reader has run,
// requireAllRead() can reject fields nobody asked for (usually a typo).
//
// Kinds: numbers, bools, strings, [x, y] for Vec2, colours as "#RRGGBB", "#RRGGBBAA" or
// [r, g, b(, a)] floats in 0..1, arrays of those; object references as {"ref": "id"} or null,
// looked up in scope when refs.resolve() runs. Without a reference table, references are an
// error (for files that have no objects).
class JsonFieldReader : public FieldReader {
public:
    JsonFieldReader(const nlohmann::json& fields, SceneLocation where,
                    SceneRefs* refs = nullptr, SceneRefs::Scope* scope = nullptr);

    bool read(std::string_view field, bool& out) override;
    bool read(std::string_view field, int& out) override;
    bool read(std::string_view field, float& out) override;
    bool read(std::string_view field, double& out) override;
    bool read(std::string_view field, std::string& out) override;
    bool read(std::string_view field, Vec2& out) override;
    bool read(std::string_view field, Color& out) override;
    bool read(std::string_view field, std::vector<int>& out) override;
    bool read(std::string_view field, std::vector<float>& out) override;
    bool read(std::string_view field, std::vector<std::string>& out) override;
    bool read(std::string_view field, std::vector<Vec2>& out) override;
    bool readJsonText(std::string_view field, std::string& out) override;
    bool readObjectRef(std::string_view field, std::function<void(GameObject*)> assign) override;
    bool readObjectRefs(std::string_view field, std::function<void(std::vector<GameObject*>)> assign) override;
    [[noreturn]] void fail(std::string_view field, std::string_view problem) override;
    using FieldReader::read;

    // Keys the caller handles itself ("type", "enabled").
    void markRead(std::string_view field);
    // Throws SceneError "unknown field" for the first key no read asked for.
    void requireAllRead() const;

private:
    // The field's value, or null when absent; marks the key as read.
    const nlohmann::json* find(std::string_view field);
    void markKey(const std::string* key);
    bool wasRead(const std::string* key) const;

    const nlohmann::json& fields_;
    SceneLocation where_;
    SceneRefs* refs_;
    SceneRefs::Scope* scope_;
    // Keys of fields_ some read asked for, by address (the file outlives its reader); only
    // its keys are checked. Objects have a handful of fields: most never need the vector.
    static constexpr int kInlineKeys = 16;
    const std::string* readKeys_[kInlineKeys] = {};
    int readCount_ = 0;
    std::vector<const std::string*> moreReadKeys_;
};

}  // namespace douse
