// The treatment periods of a fixture stay: the inpatient account fixture with a second
// plan, the automatic-charge codes of the plans when a test asks for them, the kept
// period form and a scripted modal runner.
#pragma once

#include <QDateTime>

#include "InternacaoFixture.h"
#include "billing/internacao/xInsInter2.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace periodostest {

constexpr int kConvenio2 = 11;

class Periodos : public contatest::InternacaoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The form on the stay as the record leaves it (the shared datasets on the attendance).
    TInsInter2& form() { return TInsInter2::Instancia(); }
    // A new period appended and the form shown without a modal loop, as the record does.
    void novoPeriodo();
    // The start typed into the period being edited.
    void inicio(const QDate& data, int hora, int minuto = 0);
    // One column of a stored period.
    QVariant colunaPeriodo(int inter2no, const char* coluna);
    int contaPeriodos(int codigocps);
    // The box that says what a new period stored: its treatment (of the fixture's three:
    // 1 CLINICO, 2 UTI, 3 CIRURGICO) and its start.
    void esperaGravado(int tratamento, const QDate& data, int hora, int minuto = 0)
    {
        static const char* const nomes[] = {"", "CLINICO", "UTI", "CIRURGICO"};
        dialogs.expect(ui::Information, QStringLiteral("Tratamento gravado: %1 - %2\rInício: %3 %4")
                                            .arg(tratamento)
                                            .arg(QString::fromLatin1(nomes[tratamento]))
                                            .arg(data.toString(QStringLiteral("dd/MM/yyyy")))
                                            .arg(QTime(hora, minuto).toString(QStringLiteral("hh:mm"))));
    }
    // A service of the fixture's table with a kind letter, and an item of it in the current period.
    int itemDoTipo(const QString& codigo, const QString& tipo, double valor);

    ui::testing::ScriptedModal modal;
};

}  // namespace periodostest
