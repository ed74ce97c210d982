// The AIH frame on the account fixture: an inpatient attendance of the patient, with the
// reference rows the AIH checks read (nationality, municipality, diagnoses, treatments),
// and the frame shown by a host for it.
#pragma once

#include <QWidget>
#include <memory>

#include "ItensContaFixture.h"
#include "billing/sus/xFrLancaAIH.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace aihtest {

using namespace contatest;

// Valid documents of the tests.
inline const QString kCpfMedico = QStringLiteral("12345678909");
inline const QString kCpfSolicitante = QStringLiteral("11144477735");
inline const QString kCns = QStringLiteral("898000000043208");

// Builds a fresh frame for each test. The usual path is internacao, which stores an attendance and
// loads it through carrega, then completa, which fills the AIH fields; campo and texto reach those
// same fields, while banco reads what is really stored.
class AIHTest : public ItensContaTest {
protected:
    void SetUp() override
    {
        ItensContaTest::SetUp();
        // The frame takes *Dados by reference, so the base set-up has to run before it is built.
        frame = std::make_unique<TFrLancaAIH>(*Dados, &host);
    }
    void TearDown() override
    {
        // The frame is destroyed before the base fixture takes down the data it stands on.
        frame.reset();
        ItensContaTest::TearDown();
    }
    void preparaBanco() override
    {
        // The base rows come first because the UPDATE at the end changes the patient they hold.
        ItensContaTest::preparaBanco();
        support::insertRow(db(), "NACIONALIDADE", {{"CODIGO", 10}, {"NOME", "BRASILEIRO"}});
        support::insertRow(db(), "CADUF", {{"UFCOD", "24"}, {"UFSIGLA", "RN"}});
        support::insertRow(db(), "CADMUN", {{"MUNCOD", "240810"}, {"MUNNOMEX", "NATAL"}, {"UFCOD", "24"}});
        // Spelling out std::pair in the first element fixes the type of the list; the plain braces
        // after it could not be deduced alone. Only N40 and O80 carry a RESTRSEXO value, the
        // others an empty string.
        for (const auto& [cid, restricao] : {std::pair{"A09", ""}, {"N40", "1"}, {"O80", "3"}, {"S72", ""}, {"W19", ""},
                                             {"Z30", ""}})
            support::insertRow(db(), "CID", {{"CID10", cid}, {"DESCR", QString("DOENÇA ") + cid}, {"RESTRSEXO", restricao}});
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 1}, {"NOME", "CLINICO"}, {"ATIVO", "S"}});
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 2}, {"NOME", "INATIVO"}, {"ATIVO", "N"}});
        // exec commits the default transaction, so the rows inserted above are committed together
        // with this change.
        exec("UPDATE PACIENTE SET ENDERECO = 'RUA DAS FLORES', CIDADE = 'Natal', UF = 'RN', CEP = '59000000', "
             "MAE = 'MARIA SILVA', NUMERO = '10' WHERE CODIGOPAC = :P",
             {{"P", kPaciente}});
    }

    void exec(const QString& sql, const QVariantMap& valores = {})
    {
        db::exec(db(), sql, valores);
        db().defaultTransaction().commit();
    }
    // Column names cannot be bound as SQL parameters, so the map keys go into the statement text
    // and must be real PACIENTE columns. Each column is its own UPDATE and commit, and an empty
    // map changes nothing. The frame is not reloaded here.
    void paciente(const QVariantMap& colunas)
    {
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            exec(QStringLiteral("UPDATE PACIENTE SET %1 = :V WHERE CODIGOPAC = :P").arg(it.key()),
                 {{"V", it.value()}, {"P", kPaciente}});
    }
    // An inpatient attendance (type 7) of the patient, loaded into the frame.
    int internacao(const QVariantMap& colunas = {})
    {
        // Values in colunas are joined over the default, so a caller can also pass another
        // CODIGOPLA.
        const int codigo = atendimento(junta({{"CODIGOPLA", 7}}, colunas));
        carrega(codigo);
        return codigo;
    }
    // The attendance is opened and the patient fixed before the frame loads, so that it finds both
    // current. It can be called again to move the same frame to another attendance.
    void carrega(int codigo)
    {
        abre(codigo);
        Dados->FixaPaciente(QString::number(kPaciente));
        frame->CarregaAIH(codigo);
    }
    // The reference belongs to the frame and is good only until TearDown resets it.
    db::DataSet& aih() { return *frame->CPSSUSAIH; }
    db::Field& campo(const char* nome) { return aih().field(QString::fromLatin1(nome)); }
    QString texto(const char* nome) { return campo(nome).asString(); }
    QVariant banco(const QString& sql, const QVariantMap& valores = {}) { return db::scalar(db(), sql, valores); }

    // Every column the checks before a post ask for, on a new AIH of the attendance.
    void completa(bool cartao = true)
    {
        // Only sets fields: posting is left to the caller, so a test can blank or change one
        // column first and see how the checks react. The dataset must already accept edits.
        campo("AIH_APRES").setValue("032026");
        campo("AIH_DT_SAI").setValue(QDateTime(referencia(), QTime(0, 0)));
        campo("AIH_ORG_EMISSOR").setValue("1234567890");
        campo("AIH_PROC_SOLIC").setValue("0303010037");
        campo("AIH_PROC_REA").setValue("0303010037");
        campo("AIH_MOT_COB").setValue("12");
        // A09 is one of the diagnoses preparaBanco inserts with an empty RESTRSEXO.
        campo("AIH_CID_PRI").setValue("A09");
        campo("AIH_DOC_MED_SOLIC").setValue(kCpfSolicitante);
        // With cartao false the patient's CNS keeps whatever the frame loaded.
        if (cartao)
            campo("AIH_PAC_CNS").setValue(kCns);
    }

    ui::testing::ScriptedModal modal;
    QWidget host;
    // Declared after host, so it is destroyed first even if TearDown did not reset it; host must
    // outlive the frame built on it.
    std::unique_ptr<TFrLancaAIH> frame;
};

}  // namespace aihtest
