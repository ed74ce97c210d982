/*
 * Checks a fingerprint reader that answers with codes: zero is success, and results are fetched
 * afterwards through modeloTexto and usuarioIdentificado. Indexing comes before identifying, and
 * opening before capturing. The Roteiro passed by pointer scripts the simulated device and is
 * consulted during the calls.
 */
#include "platform/devices/LeitorDigital.h"
#include "platform/devices/LeitorDigitalSimulado.h"

#include <gtest/gtest.h>

using devices::LeitorDigital;
using devices::LeitorDigitalSimulado;

TEST(LeitorDigital, simulatedReaderIdentifiesTheEnrolledFinger)
{
    LeitorDigitalSimulado::Roteiro roteiro{.dedo = "polegar-maria"};
    LeitorDigitalSimulado leitor(&roteiro);
    EXPECT_EQ(leitor.adicionaIndice(LeitorDigitalSimulado::modeloDe("indicador-joao"), "12"), 0);
    EXPECT_EQ(leitor.adicionaIndice(LeitorDigitalSimulado::modeloDe("polegar-maria"), "7"), 0);
    EXPECT_EQ(leitor.abre(), 0);
    EXPECT_EQ(leitor.captura(), 0);
    EXPECT_EQ(leitor.fecha(), 0);
    // The device is already closed here; the captured template stays readable and can still be
    // matched against the index.
    EXPECT_EQ(leitor.identifica(leitor.modeloTexto(), 6), 0);
    EXPECT_EQ(leitor.usuarioIdentificado(), "7");
}

TEST(LeitorDigital, unknownFingerOrNoFingerIsNoMatch)
{
    LeitorDigitalSimulado::Roteiro roteiro{.dedo = "desconhecido"};
    LeitorDigitalSimulado leitor(&roteiro);
    leitor.adicionaIndice(LeitorDigitalSimulado::modeloDe("polegar-maria"), "7");
    leitor.abre();
    ASSERT_EQ(leitor.captura(), 0);
    // The capture succeeded, so the nonzero answer means that no indexed template matches, and the
    // identified user stays empty.
    EXPECT_NE(leitor.identifica(leitor.modeloTexto(), 6), 0);
    EXPECT_TRUE(leitor.usuarioIdentificado().isEmpty());
    EXPECT_NE(leitor.identifica(QString(), 6), 0);

    // The reader holds a pointer to this script, so emptying the finger takes effect on the next
    // capture without reopening.
    roteiro.dedo.clear();
    EXPECT_NE(leitor.captura(), 0);
}

TEST(LeitorDigital, alreadyOpenDeviceIsUsableAndCaptureNeedsAnOpenDevice)
{
    LeitorDigitalSimulado::Roteiro roteiro{.dedo = "x", .erroAbrir = LeitorDigital::JaAberto};
    LeitorDigitalSimulado leitor(&roteiro);
    // JaAberto is handed back to the caller as it is, yet the device counts as open and the
    // capture works. Any caller testing just for zero would reject a usable reader.
    EXPECT_EQ(leitor.abre(), LeitorDigital::JaAberto);
    EXPECT_EQ(leitor.captura(), 0);

    // The contrast to the case above: another code, here 5, leaves the device closed and the
    // capture fails.
    LeitorDigitalSimulado::Roteiro falha{.dedo = "x", .erroAbrir = 5};
    LeitorDigitalSimulado fechado(&falha);
    EXPECT_EQ(fechado.abre(), 5);
    EXPECT_NE(fechado.captura(), 0);
}

TEST(LeitorDigital, factoryIsReplaceableAndTheAbsentReaderFailsEveryDeviceStep)
{
    LeitorDigitalSimulado::Roteiro roteiro{.dedo = "x"};
    auto anterior = LeitorDigital::defineFabrica([&] { return std::make_unique<LeitorDigitalSimulado>(&roteiro); });
    EXPECT_NE(dynamic_cast<LeitorDigitalSimulado*>(LeitorDigital::cria().get()), nullptr);
    // defineFabrica returned the factory it replaced. Putting it back also drops the lambda that
    // refers to the local script.
    LeitorDigital::defineFabrica(anterior);

    auto ausente = devices::criaLeitorAusente();
    // Adding to the index needs no device and reports success even here.
    EXPECT_EQ(ausente->adicionaIndice("qualquer", "1"), 0);
    EXPECT_NE(ausente->abre(), 0);
    EXPECT_NE(ausente->captura(), 0);
    EXPECT_NE(ausente->cadastra("1"), 0);
}
