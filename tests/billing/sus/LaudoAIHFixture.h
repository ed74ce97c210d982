// The AIH editor and the AIH request forms on the account fixture: a SUS procedure with
// CID links and one without, CID rows, municipalities, a second company for the plan, and
// the preview of every print read back as text.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ItensContaFixture.h"
#include "billing/sus/xAihpROC.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace laudotest {

using namespace contatest;

inline const QString kSolicitado = QStringLiteral("0407030012");   // with CID links
inline const QString kSemLinks = QStringLiteral("0407030020");

class LaudoTest : public ItensContaTest {
protected:
    void TearDown() override
    {
        FechaAihpROC();
        ItensContaTest::TearDown();
    }
    void preparaBanco() override
    {
        ItensContaTest::preparaBanco();
        servico(kSolicitado.mid(2), {{"GRUPOSUS", "04"}, {"A_NOME", "APENDICECTOMIA"}});
        servico(kSemLinks.mid(2), {{"GRUPOSUS", "04"}, {"A_NOME", "COLECISTECTOMIA"}});
        for (const char* cid : {"K358", "K359"})
            support::insertRow(db(), "CID", {{"CID10", cid}, {"DESCR", QString("APENDICITE ") + cid}});
        support::insertRow(db(), "CIDPROC", {{"CID10", "K358"}, {"GRUPOSUS", "04"}, {"CODIGOAMB", kSolicitado.mid(2)},
                                             {"TABELA", 1}});
        support::insertRow(db(), "CADUF", {{"UFCOD", "29"}, {"UFSIGLA", "BA"}});
        support::insertRow(db(), "CADMUN",
                           {{"MUNCOD", "292740"}, {"MUNCODDV", "2927408"}, {"MUNNOMEX", "SALVADOR"}, {"UFCOD", "29"}});
        support::insertRow(db(), "CADMUN",
                           {{"MUNCOD", "290570"}, {"MUNCODDV", "2905701"}, {"MUNNOMEX", "CAMACARI"}, {"UFCOD", "29"}});
        // The plan's company: company 2.
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "HOSPITAL DO PLANO"}, {"UF", "BA"},
                                              {"CIDADE", "SALVADOR"}, {"CNPJ", "11222333000181"}});
        db::exec(db(), "UPDATE EMPRESAS SET UF = 'BA', CIDADE = 'SALVADOR', CNPJ = '11222333000100' WHERE CODIGO = 1");
        db::exec(db(), "UPDATE CONVENIO SET EMPRESA = 2");
        db::exec(db(), "UPDATE PACIENTE SET CIDADE = 'Camaçari', UF = 'BA' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
        db().defaultTransaction().commitRetaining();
    }
    // An inpatient SUS attendance of the patient (type 3), the shared header on it.
    int internacao(const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"CODIGOPLA", 3}, {"TIPOATEND1", "6"}, {"MEDRESP", kMedico}}, colunas));
    }
    TAihpROC& abreEditor(int codigocps, const char* origem)
    {
        return AbreAihpROC(nullptr, codigocps, QString::fromLatin1(origem));
    }
    // Every preview shown from here on is read back; `cliques` runs the print.
    std::vector<report::Document>& previas()
    {
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            documentos.push_back(w.document());
            return 0;
        });
        return documentos;
    }
    QString textoDe(int i = 0) const { return documentos.at(std::size_t(i)).texts().join(u'\n'); }
    int empresaAtual() { return Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(); }
    QVariant banco(const QString& sql, const QVariantMap& valores = {}) { return db::scalar(db(), sql, valores); }

    ui::testing::ScriptedModal modal;
    std::vector<report::Document> documentos;
};

}  // namespace laudotest
