// The audit frame's datasets and their statements.
#include "billing/internacao/xFrAuditoria.h"

#include <QDateTime>

#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

// The letter before the dash is the code and the rest is the label. The order is not strictly
// alphabetical (T comes before S), so a code must be found by its letter and not by a computed
// position. The list is built once, and the returned reference stays valid for later calls.
const QStringList& TfrAuditoria::TiposProcedimento()
{
    static const QStringList tipos{
        QStringLiteral("A-Aparelhos Especiais"), QStringLiteral("B-Consultas"),
        QStringLiteral("C-Procedimentos Especiais"), QStringLiteral("D-Diarias"),
        QStringLiteral("E-Exame Laboratório"), QStringLiteral("G-Gasoterapia"),
        QStringLiteral("H-Honorário Médico"), QStringLiteral("M-Mamografia"),
        QStringLiteral("N-Nebulização"), QStringLiteral("O-Hemoterapia"),
        QStringLiteral("P-Exames Especiais"), QStringLiteral("R-Raios-X"),
        QStringLiteral("T-Taxas"), QStringLiteral("S-Fisioterapia"),
        QStringLiteral("U-Ultrasom"), QStringLiteral("V-Avaliações Assistenciais"),
        QStringLiteral("X-Pacote")};
    return tipos;
}

// The first eight characters are the group code, followed by a space and the name: "72140011
// Medicamento" splits into 72140011 and Medicamento. Two of these codes, 72000000 and 72000008,
// are the ones the account dialog looks for in MATMED before it condenses a summary.
const QStringList& TfrAuditoria::GruposMatMed()
{
    static const QStringList grupos{
        QStringLiteral("72140011 Medicamento"),   QStringLiteral("72140046 Material"),
        QStringLiteral("72000000 Mat. Especial"), QStringLiteral("72000001 Contraste"),
        QStringLiteral("72000002 Med. Especial"), QStringLiteral("72000008 Ortese/Protese"),
        QStringLiteral("72000009 Sintese/Especial")};
    return grupos;
}

// criaDataSets() comes first because it fills the dataset and source members, so the steps after
// it can count on them. The frame keeps a reference to TDados, which must therefore outlive it.
TfrAuditoria::TfrAuditoria(TDados& dados, QWidget* parent) : QFrame(parent), dados_(dados)
{
    setObjectName(QStringLiteral("frAuditoria1"));
    criaDataSets();
    criaAjusteDataSets();
    criaTela();
    ligaAjuste();
}

// Nothing is deleted by hand: the datasets and sources made in criaDataSets() are created with the
// frame as their owner.
TfrAuditoria::~TfrAuditoria() = default;

// Builds the datasets and links them, but opens none. A master and its source have to exist before
// the details that name them: xInter2 serves Inter3, Inter32 and KitMatMed, and xCPSAuditoria
// serves CPSAuditoriaItem.
void TfrAuditoria::criaDataSets()
{
    const TDados::Conexoes& c = dados_.conexoes();
    // All the datasets share the billing connection and transaction, so a change stored through
    // one is visible to the others. The SQL is kept as separate lines because a filter is placed
    // by line number: an empty QString() holds such a place, and adding or joining lines moves it.
    const auto cria = [&](const char* nome, const QStringList& linhas) {
        auto* ds = new db::DataSet(c.Fatura, c.TransFatura, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines(linhas);
        return ds;
    };
    const auto fonte = [this](db::DataSet* ds) { return new db::DataSource(ds, this); };
    using enum db::FieldType;

    // Lines: 0-3 the select, 4 the period filters, 5 the order.
    Inter2 = cria("Inter2", {QStringLiteral("SELECT I.INTER2NO, I.CODIGOINT, I.TRATAMENTO, I.A_VIA, I.A_DATA, I.A_HORA, I.TOTAL,"),
                             QStringLiteral("I.TIPOGUIA, I.MARCADO, I.A_DATAFIM, I.A_ENVIO, I.PARCELA, I.FATURANO, I.TRAVADIA,"),
                             QStringLiteral("I.ALTAAUDITOR, T.NOME, I.A_CODAMB, I.CONVENIO, I.FATURA FROM INTER2 I"),
                             QStringLiteral("LEFT JOIN TRATAMENTO T ON (T.TRATAMENTO = I.TRATAMENTO) WHERE I.CODIGOINT = :CODIGOCPS"),
                             QString(), QStringLiteral("ORDER BY I.A_DATA, I.INTER2NO")});
    // The frame writes only the auditor's two dates of a period.
    Inter2->modifySql().setLines({QStringLiteral("UPDATE INTER2 SET TRAVADIA = :TRAVADIA, ALTAAUDITOR = :ALTAAUDITOR"),
                                  QStringLiteral("WHERE INTER2NO = :OLD_INTER2NO")});
    // NOME is declared as joined because it comes from TRATAMENTO and is no column of INTER2. The
    // update statement above leaves it out for the same reason.
    dados::declaraCampos(*Inter2, {{"INTER2NO", Integer}, {"CODIGOINT", Integer}, {"TRATAMENTO", Integer},
                                   {"A_DATA", DateTime}, {"A_DATAFIM", DateTime}, {"A_ENVIO", DateTime},
                                   {"FATURANO", Integer}, {"TRAVADIA", DateTime}, {"ALTAAUDITOR", DateTime},
                                   {"NOME", String, 40, dados::Juntado}, {"CONVENIO", Integer}, {"FATURA", String, 1}});
    Inter2->field("TRATAMENTO").displayLabel = QStringLiteral("Cod. Trat.");
    Inter2->field("A_DATAFIM").displayLabel = QStringLiteral("Final");
    Inter2->field("A_ENVIO").displayLabel = QStringLiteral("Enviada");
    Inter2->field("TRAVADIA").displayLabel = QStringLiteral("Auditado até");
    Inter2->field("ALTAAUDITOR").displayLabel = QStringLiteral("Alta");
    Inter2->field("NOME").displayLabel = QStringLiteral("Nome do Tratamento");
    // INTER2NO is also the key in the update's WHERE, so the select must go on delivering it.
    dados_.RegistraChave(*Inter2, QStringLiteral("INTER2NO"));
    // A stored period is committed, and the attendance record reads its periods again.
    Inter2->afterPost = [this](db::DataSet& ds) {
        // The commit comes before the refresh below, so the attendance record reads the stored
        // period.
        dados_.PacienteAfterPost(ds);
        // This is the shared dataset of the same name, not the frame's own Inter2. It is left
        // closed if it was closed.
        if (dados_.Inter2 && dados_.Inter2->active())
            dados_.Inter2->refresh();
    };
    xInter2 = fonte(Inter2);

    // Lines: 0-4 the select of the current period, 5 the conditions, 6 the order.
    Inter3 = cria("Inter3", {QStringLiteral("SELECT I.INTER3NO, I.A_DATA, I.A_HORA, I.CODIGOAMB, I.A_MEDICOS, M.A_NOME AS MEDICO,"),
                             QStringLiteral("I.QUANTIDADE, I.VALOR, I.CODESP, I.COBRAR, I.USER1, I.DATA1, I.USER2, I.DATA2,"),
                             QStringLiteral("S.A_NOME, S.A_TIPO FROM INTER3 I LEFT JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV)"),
                             QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS)"),
                             QStringLiteral("WHERE I.CODIGOINT = :CODIGOINT AND I.TRATAMENTO = :TRATAMENTO"), QString(),
                             QStringLiteral("ORDER BY I.INTER3NO")});
    Inter3->setMasterSource(xInter2);
    xInter3 = fonte(Inter3);
    Inter32 = cria("Inter32", {QStringLiteral("SELECT I.INTER3NO, I.A_DATA, I.A_HORA, I.CODIGOMM, I.QUANTIDADE, I.VALOR, I.SAIDA,"),
                               QStringLiteral("I.TOTAL, I.COBRAR, MM.A_NOME, MM.A_CODAMB, MM.BRASINDICE, MM.SIMPRO, M.A_NOME AS MEDICO"),
                               QStringLiteral("FROM INTER32 I LEFT JOIN MATMED MM ON (MM.CODIGOMM = I.CODIGOMM)"),
                               QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS)"),
                               QStringLiteral("WHERE I.CODIGOINT = :CODIGOINT AND I.TRATAMENTO = :TRATAMENTO"), QString(),
                               QStringLiteral("ORDER BY I.INTER3NO")});
    // Inter32 has the same line layout as Inter3: the select in 0-4, the conditions in 5 and the
    // order in 6. A change to one layout has to be made in the other too.
    Inter32->setMasterSource(xInter2);
    xInter32 = fonte(Inter32);
    // Complete kits: the lines matching a kit's item by product and quantity, over the
    // number of items of the kit.
    KitMatMed = cria("KitMatMed",
                     {QStringLiteral("SELECT CAST(I.A_DATA AS DATE) AS DATA, P1.PACOTE, P1.NOME,"),
                      QStringLiteral("COUNT(*) / (SELECT COUNT(*) FROM PACOTE2 X WHERE X.PACOTE = P1.PACOTE) AS QTDE, SUM(I.TOTAL) AS TOTAL"),
                      QStringLiteral("FROM INTER32 I JOIN PACOTE2 P2 ON (P2.CODIGO = I.CODIGOMM AND P2.QUANTIDADE = I.QUANTIDADE)"),
                      QStringLiteral("JOIN PACOTE1 P1 ON (P1.PACOTE = P2.PACOTE)"),
                      QStringLiteral("WHERE I.CODIGOINT = :CODIGOINT AND I.TRATAMENTO = :TRATAMENTO"), QString(),
                      QStringLiteral("GROUP BY 1, 2, 3 ORDER BY 1, 3")});
    KitMatMed->setMasterSource(xInter2);
    xKitMatMed = fonte(KitMatMed);

    // No master source is set, so CODIGOCPS has to be given before opening. COALESCE is needed
    // because a null DELETADO compared with 'S' is neither true nor false, and rows never marked
    // would vanish from the list.
    CPSAUDTRAVA = cria("CPSAUDTRAVA", {QStringLiteral("SELECT * FROM CPSAUDTRAVA WHERE CODIGOCPS = :CODIGOCPS"),
                                       QStringLiteral("AND COALESCE(DELETADO, 'N') <> 'S' ORDER BY DATA")});
    CPSAUDTRAVA->setUpdateTable(QStringLiteral("CPSAUDTRAVA"), QStringLiteral("INDICE"));
    CPSAUDTRAVA->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSAUTSOL"));
    // A deleted lock keeps its row, marked.
    CPSAUDTRAVA->deleteSql().setLines({QStringLiteral("UPDATE CPSAUDTRAVA SET DELETADO = 'S' WHERE INDICE = :OLD_INDICE")});
    dados::declaraCampos(*CPSAUDTRAVA, {{"INDICE", Integer}, {"CODIGOCPS", Integer}, {"CODIGOAMB", String, 8},
                                        {"DATA", DateTime}, {"USER1", Integer}, {"DATAUSER1", DateTime},
                                        {"USER2", Integer}, {"DATAUSER2", DateTime}, {"DELETADO", String, 1}});
    // The mask has eight digit places, which fill the String 8 field exactly. With its three
    // separators the text would take 11 characters, so they must not be stored.
    CPSAUDTRAVA->field("CODIGOAMB").editMask = QStringLiteral("99.99.999-9;0;_");
    dados_.RegistraChave(*CPSAUDTRAVA, QStringLiteral("INDICE"));
    // Fills in the account, the user and the time as soon as a new lock is started. The account
    // comes from the current period, or from codigocps_ when no period is loaded.
    CPSAUDTRAVA->afterInsert = [this](db::DataSet& ds) {
        ds.field("CODIGOCPS").setValue(Inter2->active() && !Inter2->isEmpty() ? Inter2->field("CODIGOINT").value()
                                                                              : QVariant(codigocps_));
        ds.field("USER1").setValue(dados_.UsuarioLogado());
        ds.field("DATAUSER1").setValue(QDateTime::currentDateTime());
    };
    // Changes are stamped in USER2 and DATAUSER2, so the user who created the lock stays on
    // record. The stamp is set when editing starts, and a later edit replaces it.
    CPSAUDTRAVA->afterEdit = [this](db::DataSet& ds) {
        ds.field("USER2").setValue(dados_.UsuarioLogado());
        ds.field("DATAUSER2").setValue(QDateTime::currentDateTime());
    };
    CPSAUDTRAVA->afterPost = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    // Deleting is an UPDATE here, so it needs the same follow-up as a stored row.
    CPSAUDTRAVA->afterDelete = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    xCPSAUDTRAVA = fonte(CPSAUDTRAVA);

    // A plain list of the audit types with no parameter; CPSAuditoria stores its INDICE in TIPO.
    CPSAuditoriaTipo = cria("CPSAuditoriaTipo", {QStringLiteral("SELECT INDICE, DESCRICAO FROM CPSAUDITORIATIPO ORDER BY DESCRICAO")});
    xCPSAuditoriaTipo = fonte(CPSAuditoriaTipo);
    CPSAuditoria = cria("CPSAuditoria", {QStringLiteral("SELECT A.INDICE, A.CODIGOCPS, A.TRATAMENTO, A.DATA, A.USER1, A.TIPO,"),
                                         QStringLiteral("T.DESCRICAO AS TIPONOME, A.SERVICO, A.MATMED, A.OBSERVACAO FROM CPSAUDITORIA A"),
                                         QStringLiteral("LEFT JOIN CPSAUDITORIATIPO T ON (T.INDICE = A.TIPO)"),
                                         QStringLiteral("WHERE A.CODIGOCPS = :CODIGOCPS ORDER BY A.DATA DESC, A.INDICE DESC")});
    // The select joins two tables, so the one to be written is named here: changes go to
    // CPSAUDITORIA by INDICE, and the type's name is only read.
    CPSAuditoria->setUpdateTable(QStringLiteral("CPSAUDITORIA"), QStringLiteral("INDICE"));
    CPSAuditoria->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSAUDITORIA"));
    // TRATAMENTO is a text of up to 100 characters here, while Inter2 declares it as a number, so
    // the two cannot be compared directly. TOTAL is not in the select and exists only as a
    // calculated field.
    dados::declaraCampos(*CPSAuditoria, {{"INDICE", Integer}, {"CODIGOCPS", Integer}, {"TRATAMENTO", String, 100},
                                         {"DATA", DateTime}, {"USER1", Integer}, {"TIPO", Integer},
                                         {"TIPONOME", String, 60, dados::Juntado}, {"SERVICO", Float},
                                         {"MATMED", Float}, {"OBSERVACAO", Memo},
                                         {"TOTAL", Float, 0, dados::Calculado}});
    CPSAuditoria->field("TRATAMENTO").displayLabel = QStringLiteral("Tratamentos");
    CPSAuditoria->field("SERVICO").displayLabel = QStringLiteral("Serviço");
    CPSAuditoria->field("MATMED").displayLabel = QStringLiteral("Mat/Med");
    // SERVICO 150 and MATMED 50 show a TOTAL of 200. Because the sum is not stored, it cannot
    // drift from its two parts.
    CPSAuditoria->onCalcFields = [](db::DataSet& ds) {
        ds.field("TOTAL").setValue(ds.field("SERVICO").asFloat() + ds.field("MATMED").asFloat());
    };
    dados_.RegistraChave(*CPSAuditoria, QStringLiteral("INDICE"));
    CPSAuditoria->afterPost = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    CPSAuditoria->afterDelete = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    xCPSAuditoria = fonte(CPSAuditoria);
    CPSAuditoriaItem = cria("CPSAuditoriaItem", {QStringLiteral("SELECT * FROM CPSAUDITORIAITEM WHERE CPSAUDITORIA = :INDICE"),
                                                 QStringLiteral("ORDER BY DHE DESC, DESCRICAO")});
    // The parameter INDICE is the key of the current audit, matched against the item's
    // CPSAUDITORIA column, so moving to another audit brings up that audit's items. This select
    // has no reserved filter line.
    CPSAuditoriaItem->setMasterSource(xCPSAuditoria);
    xCPSAuditoriaItem = fonte(CPSAuditoriaItem);
}
