#pragma once

#include <QByteArray>

// The device's time zone for the life of a test (an IANA name such as "Europe/Berlin").
class DeviceZone {
public:
    explicit DeviceZone(const char* zone);
    ~DeviceZone();
    DeviceZone(const DeviceZone&) = delete;
    DeviceZone& operator=(const DeviceZone&) = delete;

private:
    QByteArray saved_;
};
