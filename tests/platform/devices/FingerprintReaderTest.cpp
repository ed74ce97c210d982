/*
 * Checks the fingerprint reader interface mainly through its simulated double. Templates are
 * indexed under a key, the device is opened, a capture yields a template as text, and identify
 * returns the matching key or an empty string. The Script handed over by pointer feeds the double
 * its finger and its errors and also collects the calls made, so it is declared before the reader
 * and read after it. Device failures arrive as DeviceError with the reason as message.
 */
#include "platform/devices/DeviceError.h"
#include "platform/devices/FingerprintReader.h"
#include "platform/devices/SimulatedFingerprintReader.h"

#include <gtest/gtest.h>
#include <functional>

using devices::DeviceError;
using devices::FingerprintReader;
using devices::SimulatedFingerprintReader;

TEST(FingerprintReader, simulatedReaderIdentifiesTheEnrolledFinger)
{
    SimulatedFingerprintReader::Script script{.finger = "polegar-maria"};
    SimulatedFingerprintReader reader(&script);
    reader.addTemplate(SimulatedFingerprintReader::templateOf("indicador-joao"), "12");
    reader.addTemplate(SimulatedFingerprintReader::templateOf("polegar-maria"), "7");
    reader.open();
    const QString read = reader.capture();
    reader.close();
    EXPECT_EQ(reader.identify(read, 6), "7");
    // The log fixes the order of calls and shows that identify works after close: matching needs
    // the indexed templates and the captured text, not an open device.
    EXPECT_EQ(script.calls, QStringList({"index 12", "index 7", "open", "capture", "close", "identify 6"}));
}

TEST(FingerprintReader, unknownFingerOrEmptyTemplateMatchesNobody)
{
    SimulatedFingerprintReader::Script script{.finger = "desconhecido"};
    SimulatedFingerprintReader reader(&script);
    reader.addTemplate(SimulatedFingerprintReader::templateOf("polegar-maria"), "7");
    reader.open();
    EXPECT_TRUE(reader.identify(reader.capture(), 6).isEmpty());
    // An empty template is answered like an unknown finger, with an empty key and no exception.
    EXPECT_TRUE(reader.identify(QString(), 6).isEmpty());
}

TEST(FingerprintReader, openingADeviceThatIsAlreadyOpenIsNoFailure)
{
    SimulatedFingerprintReader::Script script{.finger = "x", .alreadyOpen = true};
    SimulatedFingerprintReader reader(&script);
    EXPECT_NO_THROW(reader.open());
    // The capture proves that the reader counts as open, not merely that open() kept quiet.
    EXPECT_EQ(reader.capture(), SimulatedFingerprintReader::templateOf("x"));
}

// Each failing step throws with its reason; nothing is answered as a code.
TEST(FingerprintReader, failingStepsThrowWithTheirReason)
{
    struct Case {
        const char* name;
        SimulatedFingerprintReader::Script script;
        // The step receives the base interface, so the cases depend on no member of the double.
        std::function<void(FingerprintReader&)> step;
        QString reason;
    };
    // Most cases script an error and expect its text back. The noFinger and notOpen cases script
    // none: the double refuses by itself, for an empty finger and for a capture before open.
    const Case cases[] = {
        {"open", {.finger = "x", .openError = "ocupado"}, [](FingerprintReader& r) { r.open(); }, "ocupado"},
        {"capture", {.finger = "x", .captureError = "sujo"},
         [](FingerprintReader& r) { r.open(); r.capture(); }, "sujo"},
        {"noFinger", {}, [](FingerprintReader& r) { r.open(); r.capture(); }, "Nenhum dedo no leitor"},
        {"notOpen", {.finger = "x"}, [](FingerprintReader& r) { r.capture(); }, "O leitor não foi aberto"},
        {"close", {.finger = "x", .closeError = "travado"}, [](FingerprintReader& r) { r.open(); r.close(); },
         "travado"},
        {"index", {.indexError = "formato"}, [](FingerprintReader& r) { r.addTemplate("dedo:y", "1"); }, "formato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const while the reader needs a Script it can write its calls to, so each
        // case works on its own copy.
        SimulatedFingerprintReader::Script script = c.script;
        SimulatedFingerprintReader reader(&script);
        try {
            c.step(reader);
            // Without this line a step that throws nothing would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const DeviceError& e) {
            EXPECT_EQ(e.message(), c.reason);
        }
    }
}

TEST(FingerprintReader, factoryIsAssignableAndTheAbsentReaderFailsEveryDeviceStep)
{
    SimulatedFingerprintReader::Script script{.finger = "x"};
    devices::fingerprintReaderFactory() = [&] { return std::make_unique<SimulatedFingerprintReader>(&script); };
    EXPECT_NE(dynamic_cast<SimulatedFingerprintReader*>(FingerprintReader::create().get()), nullptr);
    // The factory's lambda refers to the local script, so it is removed before the script goes out
    // of scope.
    devices::fingerprintReaderFactory() = nullptr;

    auto absent = devices::createAbsentFingerprintReader();
    // Indexing succeeds and identify finds nobody, both without a device; opening, capturing and
    // enrolling are the steps that throw.
    EXPECT_NO_THROW(absent->addTemplate("qualquer", "1"));
    EXPECT_THROW(absent->open(), DeviceError);
    EXPECT_THROW(absent->capture(), DeviceError);
    EXPECT_THROW(absent->enroll("1"), DeviceError);
    EXPECT_TRUE(absent->identify("qualquer", 6).isEmpty());
}
