// Something that saves itself to and loads itself from a stream (the store, the competition rulers).
#pragma once

class CStream;

class ISerialable {
public:
    virtual ~ISerialable() {}
    virtual void Save(CStream& stream) = 0;
    virtual void Load(CStream& stream) = 0;
};
