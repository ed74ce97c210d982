// The fingerprint reader: an index of stored templates (text, one per user code), the
// device opened and closed, a finger read for identification or enrolled for a user,
// and identification of a template against the index. Every failing step throws
// DeviceError with the device's reason; a finger that matches nobody is no failure.
//
// `create()` gives the libfprint reader when a device is connected, else a reader whose
// device steps all fail. Tests assign `fingerprintReaderFactory()`.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace devices {

class FingerprintReader {
public:
    virtual ~FingerprintReader() = default;

    // Adds a stored template to the index; throws when the reader cannot use it (the
    // others still load).
    virtual void addTemplate(const QString& storedTemplate, const QString& user) = 0;
    // The user of the index whose template matches at the security level (1 to 9); empty
    // when none does.
    virtual QString identify(const QString& storedTemplate, int securityLevel) = 0;

    // Opening a device that is already open is no failure.
    virtual void open() = 0;
    virtual void close() = 0;

    // A finger read for identification; its template as text.
    virtual QString capture() = 0;
    // A finger enrolled for a user code; its template, in the text form stored in
    // USUARIOS_DIGITAL.
    virtual QString enroll(const QString& user) = 0;

    static std::unique_ptr<FingerprintReader> create();
};

// What create() gives; unassigned, the connected device or the absent reader.
std::function<std::unique_ptr<FingerprintReader>()>& fingerprintReaderFactory();

// The reader when no device is connected: the index loads, every device step fails.
std::unique_ptr<FingerprintReader> createAbsentFingerprintReader();
// The libfprint reader, or null when libfprint sees no device.
std::unique_ptr<FingerprintReader> createFprintReader();

}  // namespace devices
