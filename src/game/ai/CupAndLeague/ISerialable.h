// Something that saves itself to and loads itself from a stream (the store, the competition rulers).
// Load answers false when what it read is not sound; the caller then drops the object.
#pragma once

class CStream;

class ISerialable {
public:
    virtual ~ISerialable() {}
    virtual void Save(CStream& stream) = 0;
    virtual bool Load(CStream& stream) = 0;
};
