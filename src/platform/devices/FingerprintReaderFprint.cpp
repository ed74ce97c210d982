// The reader on libfprint. Templates are libfprint prints, serialized and kept as base64
// text. Matching is libfprint's: a capture identifies the finger against the index on
// the device while it is open, and identification afterwards answers from that result
// (libfprint has no security levels; the level is accepted and not used).
#pragma push_macro("signals")
#undef signals
#include <fprint.h>
#pragma pop_macro("signals")

#include <QByteArray>
#include <vector>

#include "platform/devices/DeviceError.h"
#include "platform/devices/FingerprintReader.h"

namespace devices {
namespace {

// Gives empty text for a null print or one that cannot be serialized; the library's error is
// freed, not thrown, and each caller decides what empty means.
QString fprintTextOf(FpPrint* print)
{
    guchar* data = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    if (!print || !fp_print_serialize(print, &data, &size, &error)) {
        if (error)
            g_error_free(error);
        return {};
    }
    // QByteArray copies the buffer, so it can be freed at once.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    g_free(data);
    return QString::fromLatin1(bytes.toBase64());
}

// Throws the library's reason (a generic one when it gave none) and frees it.
[[noreturn]] void fprintFailed(GError* error)
{
    // The reason is copied before the error that owns the message is freed.
    const QString reason = error ? QString::fromUtf8(error->message) : QStringLiteral("Falha do leitor");
    if (error)
        g_error_free(error);
    throw DeviceError(reason);
}

// Keeps the index as two parallel lists and remembers the last finger read, so that identify can
// answer after capture without the device.
class FprintReader : public FingerprintReader {
public:
    // Takes over the caller's reference to the context but adds its own to the device. The array's
    // free function releases the prints along with the array.
    FprintReader(FpContext* context, FpDevice* device) : context_(context), device_(device)
    {
        g_object_ref(device_);
        gallery_ = g_ptr_array_new_with_free_func(g_object_unref);
    }

    // Closes without asking for an error, since a destructor must not throw, and while the device
    // reference is still held.
    ~FprintReader() override
    {
        if (fp_device_is_open(device_))
            fp_device_close_sync(device_, nullptr, nullptr);
        g_ptr_array_unref(gallery_);
        g_object_unref(device_);
        g_object_unref(context_);
    }

    // Decoding and deserializing come before either list grows, so a refused template leaves
    // gallery_ and users_ in step.
    void addTemplate(const QString& storedTemplate, const QString& user) override
    {
        const auto bytes =
            QByteArray::fromBase64Encoding(storedTemplate.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes || bytes.decoded.isEmpty())
            throw DeviceError(QStringLiteral("Modelo de digital em formato desconhecido"));
        GError* error = nullptr;
        FpPrint* print = fp_print_deserialize(reinterpret_cast<const guchar*>(bytes.decoded.constData()),
                                              gsize(bytes.decoded.size()), &error);
        if (!print)
            fprintFailed(error);
        g_ptr_array_add(gallery_, print);
        users_.push_back(user);
    }

    QString identify(const QString& storedTemplate, int) override
    {
        if (storedTemplate.isEmpty())
            return {};
        // The user found by capture counts only for the very text capture returned; if nobody
        // matched, the index is searched for equal text.
        if (storedTemplate == captured_ && !capturedUser_.isEmpty())
            return capturedUser_;
        // An enrolled template is known when the index already holds the same print.
        for (guint i = 0; i < gallery_->len; ++i)
            if (fprintTextOf(static_cast<FpPrint*>(g_ptr_array_index(gallery_, i))) == storedTemplate)
                return users_[i];
        return {};
    }

    void open() override
    {
        if (fp_device_is_open(device_))
            return;
        GError* error = nullptr;
        if (!fp_device_open_sync(device_, nullptr, &error))
            fprintFailed(error);
    }

    void close() override
    {
        if (!fp_device_is_open(device_))
            return;
        GError* error = nullptr;
        if (!fp_device_close_sync(device_, nullptr, &error))
            fprintFailed(error);
    }

    QString capture() override
    {
        // Cleared first, so that a failed reading cannot leave the previous finger's user for
        // identify to return.
        captured_.clear();
        capturedUser_.clear();
        if (gallery_->len == 0)
            throw DeviceError(QStringLiteral("Nenhuma digital cadastrada"));
        FpPrint* match = nullptr;
        FpPrint* read = nullptr;
        GError* error = nullptr;
        if (!fp_device_identify_sync(device_, gallery_, nullptr, nullptr, nullptr, &match, &read, &error))
            fprintFailed(error);
        // The device may give no print of the finger read; the matched one then stands in for it.
        captured_ = fprintTextOf(read ? read : match);
        // Some text is needed even when no print could be serialized: identify gives up on empty
        // text, and compares this one with captured_ to reach the user found.
        if (captured_.isEmpty())
            captured_ = QStringLiteral("capturado");
        if (match) {
            // The match is one of the gallery's own prints, so comparing addresses finds its
            // position and with it the user.
            for (guint i = 0; i < gallery_->len; ++i)
                if (g_ptr_array_index(gallery_, i) == match)
                    capturedUser_ = users_[i];
            g_object_unref(match);
        }
        if (read)
            g_object_unref(read);
        return captured_;
    }

    QString enroll(const QString& user) override
    {
        // Forgets the last capture too: after enrolling, identify knows the new template only if
        // the index holds it.
        captured_.clear();
        capturedUser_.clear();
        FpPrint* print = fp_print_new(device_);
        fp_print_set_username(print, user.toUtf8().constData());
        GError* error = nullptr;
        FpPrint* done = fp_device_enroll_sync(device_, print, nullptr, nullptr, nullptr, &error);
        if (!done)
            fprintFailed(error);
        captured_ = fprintTextOf(done);
        g_object_unref(done);
        // Unlike capture, no substitute text will do here, because the result is a template to be
        // stored.
        if (captured_.isEmpty())
            throw DeviceError(QStringLiteral("A digital cadastrada não pôde ser lida"));
        return captured_;
    }

private:
    FpContext* context_;
    FpDevice* device_;
    GPtrArray* gallery_;
    // users_[i] is the user of print i in gallery_; both must grow together.
    std::vector<QString> users_;
    // An empty capturedUser_ means that the last capture matched nobody.
    QString captured_, capturedUser_;
};

}  // namespace

std::unique_ptr<FingerprintReader> createFprintReader()
{
    FpContext* context = fp_context_new();
    // The array belongs to the context and is not released here.
    GPtrArray* found = fp_context_get_devices(context);
    if (!found || found->len == 0) {
        g_object_unref(context);
        return nullptr;
    }
    // The first device listed is used. The context reference passes to the reader, which releases
    // it when destroyed.
    auto* first = static_cast<FpDevice*>(g_ptr_array_index(found, 0));
    return std::make_unique<FprintReader>(context, first);
}

}  // namespace devices
