// The surgery bulletin desk on a fresh main database: an inpatient attendance of a
// patient (700) and a second attendance of another patient (800), the logged user (7)
// bound to a professional (30), another professional (31), and the desk loaded for 700
// at a fixed moment, with scripted boxes and modal forms. The re-authentication answers
// from `confirma` (0 cancels).
#pragma once

#include <QDateTime>
#include <memory>

#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace boletimtest {

constexpr int kAtendimento = 700;
constexpr int kOutroAtendimento = 800;
constexpr int kPaciente = 61;
constexpr int kMedico = 30;
constexpr int kOutroMedico = 31;

class BoletimTest : public dadostest::ProgramaTest {
protected:
    BoletimTest() : ProgramaTest(20) {}
    void SetUp() override;
    void TearDown() override;
    QVariantMap colunasEmpresa() const override { return {{"LOGINDINAMICO", "S"}}; }
    void preparaBanco() override;

    static QDateTime agora() { return QDateTime(QDate(2026, 3, 10), QTime(14, 30)); }
    // A treatment period of the attendance with a treatment of `tipo`.
    void periodo(int codigocps, int tratamento, int tipo, const QVariantMap& colunas = {});
    // A stored bulletin of the attendance; returns its number. The desk is reloaded.
    int boletim(int codigocps = kAtendimento, const QVariantMap& colunas = {});
    void recarrega();
    QVariant coluna(int numero, const QString& nome);
    void alta(int codigocps);
    // A parameter of this program, replacing an earlier value of the same key.
    void define(const QString& chave, const QString& valor);

    int confirma = 7;
    std::unique_ptr<ui::testing::ScriptedModal> modal;
    std::unique_ptr<TBoletimCirurgico> mesa;
};

}  // namespace boletimtest
