/*
 * Keeps one dataset over CPSPARTO, and its data source, in a single global module that
 * CriaDadosCPSMED builds and DestroiDadosCPSMED removes. The constructor sets the query, key
 * generator and fields first and hooks the events last. From then on an insert copies CODIGOCPS
 * from the main module's CPS1, and a post or delete is passed on to the main module's
 * PacienteAfterPost. The main module is held by reference, so it has to outlive this one.
 */
#include "data/xDadosCPSMed.h"

#include "data/xDados.h"
#include "data/xDadosCampos.h"

TDadosCPSMED* DadosCPSMED = nullptr;

void CriaDadosCPSMED(TDados& dados)
{
    // A second call replaces the module, so pointers taken from the earlier one, its datasets
    // included, are no longer valid.
    DestroiDadosCPSMED();
    DadosCPSMED = new TDadosCPSMED(dados);
}

void DestroiDadosCPSMED()
{
    // Deleting a null pointer does nothing, and the reset below lets this run twice or before any
    // creation.
    delete DadosCPSMED;
    DadosCPSMED = nullptr;
}

TDadosCPSMED::TDadosCPSMED(TDados& dados, QObject* parent) : QObject(parent), dados_(dados)
{
    setObjectName(QStringLiteral("DadosCPSMED"));
    const TDados::Conexoes& c = dados.conexoes();
    CPSParto = new db::DataSet(c.Fatura, c.TransFatura, this);
    CPSParto->setObjectName(QStringLiteral("CPSParto"));
    CPSParto->sql().setLines({"SELECT * FROM CPSPARTO", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE"});
    CPSParto->setUpdateTable(QStringLiteral("CPSPARTO"), QStringLiteral("INDICE"));
    CPSParto->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSPARTO"));
    dados.RegistraChave(*CPSParto, QStringLiteral("INDICE"));
    xCPSParto = new db::DataSource(CPSParto, this);
    xCPSParto->setObjectName(QStringLiteral("xCPSParto"));

    using enum db::FieldType;
    dados::declaraCampos(*CPSParto, {
        {"INDICE", Integer, 0, dados::Obrigatorio},
        {"CODIGOCPS", Integer},
        {"DUM", Date},
        {"IG", String, 15},
        {"DPP", Date},
        {"DPPUSG", Date},
        {"AVALIACAO", String, 1},
        {"TA", String, 10},
        {"TEMPERATURA", String, 4},
        {"ADMPARTONORMAL", String, 1},
        {"ADMCLINICAOBST", String, 1},
        {"LEITOSOBS", String, 1},
        {"RETORNODOM", String, 1},
        {"INTERNAR", String, 1},
        {"LEITOOBSHORAS", String, 5},
        {"CAMPOG", String, 10},
        {"CAMPOA", String, 10},
        {"PC", String, 10},
        {"PN", String, 10},
        {"CID", String, 10},
        {"ULTIMA_MENSTRUACAO", Date},
        {"TEMPO_GRAVIDEZ", String, 50},
    });

    CPSParto->afterInsert = [this](db::DataSet& ds) { CPSPartoAfterInsert(ds); };
    CPSParto->afterPost = [this](db::DataSet& ds) { CPSPartoAfterPost(ds); };
    CPSParto->afterDelete = [this](db::DataSet& ds) { CPSPartoAfterPost(ds); };
    CPSParto->afterOpen = [this](db::DataSet& ds) { CPSPartoAfterOpen(ds); };
}

TDadosCPSMED::~TDadosCPSMED()
{
    // Deleted while dados_ and the handlers that capture this still exist. A child deleted early
    // leaves its QObject parent's list, so it is not deleted again.
    delete CPSParto;
}

void TDadosCPSMED::CPSPartoAfterInsert(db::DataSet& dataSet)
{
    db::DataSet& cps1 = *dados_.CPS1;
    // active() is tested before the row is touched. With CPS1 closed or empty the new row gets a
    // null CODIGOCPS; standing on 120, it gets 120.
    dataSet.field("CODIGOCPS").setValue(cps1.active() && !cps1.isEmpty() ? cps1.field("CODIGOCPS").value() : QVariant());
}

void TDadosCPSMED::CPSPartoAfterPost(db::DataSet& dataSet)
{
    dados_.PacienteAfterPost(dataSet);
}
