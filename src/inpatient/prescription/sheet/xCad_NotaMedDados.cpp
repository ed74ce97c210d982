// The form's datasets, on the main database and its shared transaction. The header lists
// the attendance's prescriptions newest first; its fourth line is the filter the openers
// replace. Every item table is a detail of the header by its number; keys are drawn from
// the generators at post, and after each post or delete the dataset is committed
// reopened and back on the same row.
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"

namespace {
namespace WS_UNIDADE {

// The slot columns of the nursing chart are not carried by the form's item datasets.
const char* const ColunasNotaMed =
    "SELECT N.A_NOTAMED, N.DATAHORA, N.A_MEDICOS, N.CODIGOCPS, N.CODIGO, N.A_CODIGO1, N.CONTEUDO, N.EVOLUCAO, "
    "N.INTERCOR, N.REPOUSO, N.ISOLAMENTO, N.IMPRESSO, N.DATAHORAVALIDADEINI, N.DATAHORAVALIDADE, N.HORAINICIO, "
    "N.TRATAMENTO, N.INTERCORRENCIA, N.PARACASA, N.USER1, N.DATA1, N.USER2, N.DATA2, N.IP, N.VERSAO, N.HASH,";

}  // namespace WS_UNIDADE
}  // namespace

QList<db::DataSet*> TCad_NotaMed::itens() const
{
    return {NotaMed2, NotaMed3, NotaMed4, NotaMed5, NotaMed6, NotaMed8, NotaMed9, NotaMed10, NotaMed12, NotaMed13,
            NotaMedDieta};
}

void TCad_NotaMed::ReabreMantendo(db::DataSet& ds)
{
    dados_.PacienteAfterPost(ds);
}

void TCad_NotaMed::CriaDados()
{
    using namespace WS_UNIDADE;
    auto cria = [this](const char* nome, const QStringList& linhas) { return DataSetFatura(dados_, this, nome, linhas); };
    auto fonte = [this](db::DataSet* ds, const char* nome) { return FonteNomeada(ds, this, nome); };
    auto atualizavel = [this](db::DataSet* ds, const char* tabela, const char* chave) {
        ds->setUpdateTable(QString::fromLatin1(tabela), QString::fromLatin1(chave));
        ds->setGeneratorField(QString::fromLatin1(chave), QStringLiteral("GEN_") + QString::fromLatin1(tabela));
        dados_.RegistraChave(*ds, QString::fromLatin1(chave));
        ds->afterPost = [this](db::DataSet& d) { ReabreMantendo(d); };
        ds->afterDelete = [this](db::DataSet& d) { ReabreMantendo(d); };
    };

    NotaMed = cria("NotaMed", {
        QString::fromLatin1(ColunasNotaMed),
        "  M.A_NOME, M.PLANTONISTA, M.DIARISTA, M.ESPECIALISTA",
        "FROM NOTAMED N INNER JOIN MEDICOS M ON (M.A_MEDICOS = N.A_MEDICOS)",
        "WHERE N.CODIGOCPS = :CODIGOCPS",
        "ORDER BY N.A_NOTAMED DESC",
    });
    // Declared before the first open: the header's rules hang on these.
    NotaMed->addField(QStringLiteral("A_NOTAMED"), db::FieldType::Integer).required = true;
    NotaMed->addField(QStringLiteral("DATAHORA"), db::FieldType::DateTime).required = true;
    NotaMed->addField(QStringLiteral("A_MEDICOS"), db::FieldType::Integer).required = true;
    NotaMed->addField(QStringLiteral("CODIGOCPS"), db::FieldType::Integer).required = true;
    NotaMed->addField(QStringLiteral("A_NOME"), db::FieldType::String, 40).displayLabel =
        QStringLiteral("Nome do Profissional");
    NotaMed->field(QStringLiteral("DATAHORA")).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    NotaMed->field(QStringLiteral("DATAHORA")).editMask = QStringLiteral("!99/99/9999  99:99;1;_");
    NotaMed->param(QStringLiteral("CODIGOCPS")).setValue(0);
    atualizavel(NotaMed, "NOTAMED", "A_NOTAMED");
    DataSource = fonte(NotaMed, "DataSource");

    auto item = [&](const char* nome, const char* tabela, const char* chave, const char* ligacao, const char* ordem) {
        auto* ds = cria(nome, {
            QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(tabela)),
            QStringLiteral("WHERE %1 = :A_NOTAMED").arg(QString::fromLatin1(ligacao)),
            QStringLiteral("ORDER BY %1").arg(QString::fromLatin1(ordem)),
        });
        ds->setMasterSource(DataSource);
        atualizavel(ds, tabela, chave);
        return ds;
    };
    NotaMed2 = item("NotaMed2", "NOTAMED2", "SEQUENCIA", "A_NOTAMED", "ORDEM, SEQUENCIA");
    NotaMed3 = item("NotaMed3", "NOTAMED3", "SEQUENCIA", "A_NOTAMED", "SEQUENCIA DESC");
    NotaMed4 = item("NotaMed4", "NOTAMED4", "SEQUENCIA", "PRESCRICAO", "SEQUENCIA");
    NotaMed5 = item("NotaMed5", "NOTAMED5", "SEQUENCIA", "PRESCRICAO", "SEQUENCIA");
    NotaMed6 = item("NotaMed6", "NOTAMED6", "SEQUENCIA", "PRESCRICAO", "SEQUENCIA");
    NotaMed8 = item("NotaMed8", "NOTAMED8", "SEQUENCIA", "PRESCRICAO", "SEQUENCIA");
    NotaMed9 = item("NotaMed9", "NOTAMED9", "SEQUENCIA", "PRESCRICAO", "SEQUENCIA");
    NotaMed10 = item("NotaMed10", "NOTAMED10", "SEQUENCIA", "PRESCRICAO", "SEQUENCIA");
    NotaMed12 = item("NotaMed12", "NOTAMED12", "SEQUENCIA", "PRESCRICAO", "SEQUENCIA");
    NotaMed13 = item("NotaMed13", "NOTAMED13", "SEQUENCIA", "PRESCRICAO", "SEQUENCIA");
    NotaMedDieta = item("NotaMedDieta", "NOTAMEDDIETA", "CODIGO", "PRESCRICAO", "CODIGO");
    // The observation of a physiotherapy item is shown, never written by the form.
    NotaMed6->addField(QStringLiteral("OBS"), db::FieldType::String, 60).providerInUpdate = false;
    // A new item row belongs to the header it was entered under.
    for (db::DataSet* ds : {NotaMed4, NotaMed5, NotaMed6, NotaMed8, NotaMed9, NotaMed10, NotaMed12, NotaMed13,
                            NotaMedDieta}) {
        ds->onNewRecord = [this](db::DataSet& d) {
            d.field(QStringLiteral("PRESCRICAO")).setValue(NotaMed->field(QStringLiteral("A_NOTAMED")).value());
        };
    }
    for (db::DataSet* ds : {NotaMed2, NotaMed3}) {
        ds->onNewRecord = [this](db::DataSet& d) {
            d.field(QStringLiteral("A_NOTAMED")).setValue(NotaMed->field(QStringLiteral("A_NOTAMED")).value());
        };
    }
    xNotaMed2 = fonte(NotaMed2, "xNotaMed2");
    xNotaMed3 = fonte(NotaMed3, "xNotaMed3");
    xNotaMed4 = fonte(NotaMed4, "xNotaMed4");
    xNotaMed5 = fonte(NotaMed5, "xNotaMed5");
    xNotaMed6 = fonte(NotaMed6, "xNotaMed6");
    xNotaMed8 = fonte(NotaMed8, "xNotaMed8");
    xNotaMed9 = fonte(NotaMed9, "xNotaMed9");
    xNotaMed10 = fonte(NotaMed10, "xNotaMed10");
    xNotaMed12 = fonte(NotaMed12, "xNotaMed12");
    xNotaMed13 = fonte(NotaMed13, "xNotaMed13");
    xNotaMedDieta = fonte(NotaMedDieta, "xNotaMedDieta");

    // The shared patient's allergies, each with the substance's name from the stock database.
    Alergias = cria("Alergias", {"SELECT INDICE, CODIGOPAC, PRINCIPIO, DESCRICAO FROM PACIENTEALERGIA",
                                 "WHERE CODIGOPAC = :CODIGOPAC", "ORDER BY INDICE"});
    Alergias->addField(QStringLiteral("NOMEPRINCIPIO"), db::FieldType::String, 60, db::FieldKind::Calculated)
        .displayLabel = QStringLiteral("Descrição da Substância");
    Alergias->param(QStringLiteral("CODIGOPAC")).setValue(0);
    atualizavel(Alergias, "PACIENTEALERGIA", "INDICE");
    Alergias->onNewRecord = [this](db::DataSet& d) {
        db::DataSet& pac = *dados_.Paciente;
        if (pac.active() && !pac.isEmpty())
            d.field(QStringLiteral("CODIGOPAC")).setValue(pac.field(QStringLiteral("CODIGOPAC")).value());
    };
    Alergias->onCalcFields = [this](db::DataSet& d) {
        db::Database* estoque = dados_.conexoes().Almoxa;
        const QVariant principio = d.field(QStringLiteral("PRINCIPIO")).value();
        if (!estoque || principio.isNull())
            return;
        d.field(QStringLiteral("NOMEPRINCIPIO"))
            .setValue(db::scalar(*estoque, QStringLiteral("SELECT SUB_DESC FROM SUBSTANCIAS WHERE SUB_CODIX = :C"),
                                 {{QStringLiteral("C"), principio}}, dados_.conexoes().TransAlmoxa));
    };
    xAlergias = fonte(Alergias, "xAlergias");

    // The patient's prescriptions: of the header's attendance, or of every attendance.
    // The fourth line is the filter: the header's attendance or every attendance of the patient.
    ListaPrescricao = cria("ListaPrescricao", {
        "SELECT NotaMed.A_NOTAMED, NotaMed.A_MEDICOS, NotaMed.CODIGOCPS, NotaMed.A_CODIGO1, NotaMed.CODIGO, "
        "NotaMed.DATAHORA, NotaMed.IMPRESSO, M.A_NOME, NotaMed.DATAHORAVALIDADEINI, NotaMed.DATAHORAVALIDADE, "
        "NotaMed.ISOLAMENTO, NotaMed.INTERCORRENCIA, NotaMed.VERSAO, NotaMed.IP, NotaMed.HORAINICIO, NotaMed.PARACASA",
        "FROM NOTAMED NotaMed INNER JOIN MEDICOS M ON (M.A_MEDICOS = NotaMed.A_MEDICOS)",
        "INNER JOIN CPS1 C1 ON (C1.CODIGOCPS = NotaMed.CODIGOCPS)",
        "WHERE NotaMed.CODIGOCPS = :CODIGOCPS",
        "ORDER BY NotaMed.A_NOTAMED DESC",
    });
    xListaPrescricao = fonte(ListaPrescricao, "xListaPrescricao");
    ListaPrescricaoItem = cria("ListaPrescricaoItem", {"SELECT * FROM PRESCRICAO(:A_NOTAMED)"});
    ListaPrescricaoItem->setMasterSource(xListaPrescricao);
    xListaPrescricaoItem = fonte(ListaPrescricaoItem, "xListaPrescricaoItem");

    // Treatments of the attendance's account periods that allow prescriptions; the third
    // line is the filter the rules replace.
    CPSTRATAMENTO = cria("CPSTRATAMENTO", {
        "SELECT T.NOME, T.TRATAMENTO, T.UNIDADENEGOCIO",
        "FROM TRATAMENTO T INNER JOIN INTER2 I ON (I.TRATAMENTO = T.TRATAMENTO)",
        "WHERE I.CODIGOINT = :CODIGOCPS AND T.PRESCRICAO = 'S'",
        "ORDER BY T.NOME",
    });
    CPSTRATAMENTO->param(QStringLiteral("CODIGOCPS")).setValue(0);

    Respiradores = cria("Respiradores", {"SELECT CODIGO, NOME FROM RESPIRADOR", "ORDER BY NOME"});
    BotaoExame = cria("BotaoExame", {"SELECT CODIGO, NOME FROM BOTAOEXAME", "ORDER BY NOME"});
}
