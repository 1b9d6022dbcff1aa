#pragma once
// What a skeleton file holds, read from our own skeleton JSON: the size, the slots with their
// setup attachments, the skins (attachments by slot), the animations with their event keys, and
// the event defaults. Nothing is posed or drawn: an animation is its name, its duration (the
// largest "time" found anywhere inside it) and its events. Bad text counts as a missing file.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine::spine {

// An event as it fires: the name, the values of its key (the event's defaults where the key has
// none) and its time within the animation.
class Event {
public:
    const std::string& getName() const { return _name; }
    int getIntValue() const { return _intValue; }
    float getFloatValue() const { return _floatValue; }
    const std::string& getStringValue() const { return _stringValue; }
    float getTime() const { return _time; }

private:
    friend class SkeletonData;
    std::string _name;
    int _intValue = 0;
    float _floatValue = 0;
    std::string _stringValue;
    float _time = 0;
};

class Animation {
public:
    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }
    // Sorted by time; keys of equal time keep their file order.
    const std::vector<Event>& getEvents() const { return _events; }

private:
    friend class SkeletonData;
    std::string _name;
    float _duration = 0;
    std::vector<Event> _events;
};

// One attachment of a skin. Its colour is shared by every slot that shows it, as in the runtime
// the game expects, so colouring the attachments of a slot recolours what it shows.
class Attachment {
public:
    const std::string& getName() const { return _name; }
    // The atlas region it draws ("path" or "name" of the entry, else its key).
    const std::string& getPath() const { return _path; }
    const std::string& getType() const { return _type; }
    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }

private:
    friend class SkeletonData;
    std::string _name, _path, _type = "region";
    Color4F _color;
};

class Skin {
public:
    const std::string& getName() const { return _name; }
    Attachment* findAttachment(const std::string& slot, const std::string& name) const;
    // In file order; empty for a slot the skin does not know.
    std::vector<Attachment*> getAttachments(const std::string& slot) const;

private:
    friend class SkeletonData;
    std::string _name;
    std::map<std::string, std::vector<std::unique_ptr<Attachment>>> _attachments;
};

struct SlotData {
    std::string name;
    std::string attachmentName;  // shown in the setup pose; empty for none
    Color4F color;
};

class SkeletonData {
public:
    // False for text that is not a JSON object. Sizes are multiplied by `scale`.
    bool initWithJson(const std::string& text, float scale);

    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    const SlotData* findSlot(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    Skin* getDefaultSkin() const { return findSkin("default"); }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return _skins; }
    const Animation* findAnimation(const std::string& name) const;
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return _animations; }

private:
    float _width = 0, _height = 0;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    std::vector<std::unique_ptr<Animation>> _animations;
};

}  // namespace engine::spine
