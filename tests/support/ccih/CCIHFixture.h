// Infection control over the main data module as the program holds it: an images
// database for the scanned signatures, a logged user linked to a professional, an
// inpatient attendance of a male patient with a prescription, and the committee's form
// made for that attendance.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QVariantMap>
#include <memory>

#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "support/ccih/xCCIH.h"

class TFichaCCIHBase;

namespace ccihtest {

class CCIHTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kMedico = 5;
    static constexpr int kPaciente = 100;
    static constexpr int kConvenio = 1;

    CCIHTest() : ProgramaTest(kConvenio) {}

    QString configIni() const override;
    void SetUp() override;
    void TearDown() override;

    // A stored request of the fixture's attendance, complete unless the columns say otherwise.
    int pedido(const QVariantMap& colunas = {});
    // The form opened on the fixture's attendance.
    TCCIH& abre();
    QVariant coluna(int indice, const char* nome);
    // A professional with a user linked to it.
    void profissional(int medico, const QString& nome, int usuario, const QVariantMap& colunas = {});
    // A scanned picture of a professional in the images database.
    void assinatura(int medico, const QString& nome, const QColor& cor);
    // The request printed to a PDF and read back as text.
    QString textoPdf(TFichaCCIHBase& ficha);

    int cps = 0, prescricao = 0;
    std::unique_ptr<TCCIH> form;
    ui::testing::ScriptedModal modal;
};

}  // namespace ccihtest
