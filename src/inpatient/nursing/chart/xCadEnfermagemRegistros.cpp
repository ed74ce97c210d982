// The two smaller records of the chart that follow the notes' pattern: the risk events
// of the attendance and the rows of a run-time questionnaire table (TAB_...).
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Attaches to two datasets the handlers that stamp each new or changed row with user, time,
// address and version. The two stamping functions write separate sets of fields, so a change
// leaves the data of the insertion intact. Nothing is written when the rules are attached: the
// handlers run later, as the datasets raise their events.
void carimbaInclusao(db::DataSet& ds, int usuario)
{
    ds.field(QStringLiteral("USER1")).setValue(usuario);
    ds.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
    // The address is cut at 16 characters and the version at 20; shorter texts pass unchanged.
    ds.field(QStringLiteral("IP1")).setValue(IPMaquina.left(16));
    ds.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema.left(20));
}

// Runs from afterEdit, when the row is already open for writing, and so shows the last user who
// began a change that was stored.
void carimbaAlteracao(db::DataSet& ds, int usuario)
{
    ds.field(QStringLiteral("USER2")).setValue(usuario);
    ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("IP2")).setValue(IPMaquina.left(16));
    ds.field(QStringLiteral("VERSAO2")).setValue(VersaoSistema.left(20));
}

}  // namespace WS_UNIDADE
}  // namespace

// EventosProntuario must exist before this call.
void TCad_Enfermagem::LigaRegrasEventos()
{
    db::DataSet& e = *EventosProntuario;
    e.addField(QStringLiteral("EVENTO"), db::FieldType::Integer).onValidate = [](db::Field& f) {
        const QVariant nome = db::scalar(*f.dataSet().database(),
                                         QStringLiteral("SELECT NOME FROM EVENTOS WHERE INDICE = :INDICE"),
                                         {{"INDICE", f.value()}}, f.dataSet().transaction());
        // A code with no match and an event without a name both give null and are refused.
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é possivel encontrar evento"));
        f.dataSet().field(QStringLiteral("NOME")).setValue(nome);
    };
    e.afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        ds.field(QStringLiteral("DATAHORA")).setValue(QDateTime::currentDateTime());
        WS_UNIDADE::carimbaInclusao(ds, dados_.UsuarioLogado());
    };
    e.afterEdit = [this](db::DataSet& ds) { WS_UNIDADE::carimbaAlteracao(ds, dados_.UsuarioLogado()); };
}

// Serves whichever table the caller passes. The handlers keep a pointer to the chart, so it must
// outlive their use.
void TCad_Enfermagem::LigaRegrasTabelaBanco(db::DataSet& tabela)
{
    namespace d = WS_UNIDADE;
    tabela.afterInsert = [this](db::DataSet& ds) {
        // A placeholder the table's insert trigger replaces with its generator's value.
        ds.field(QStringLiteral("INDICE")).setValue(999999999);
        ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        d::carimbaInclusao(ds, dados_.UsuarioLogado());
    };
    tabela.afterEdit = [this](db::DataSet& ds) { d::carimbaAlteracao(ds, dados_.UsuarioLogado()); };
    tabela.beforeEdit = [this](db::DataSet& ds) {
        // Ownership is judged by USER1, which carimbaInclusao set at insertion, and not by the
        // last editor in USER2.
        if (ds.field(QStringLiteral("USER1")).asInteger() != dados_.UsuarioLogado())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Usuário não pode alterar ficha feito por outro usuário"));
    };
    tabela.beforeDelete = [this](db::DataSet& ds) {
        if (ds.field(QStringLiteral("USER1")).asInteger() != dados_.UsuarioLogado())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Usuário não pode excluir ficha feito por outro usuário"));
    };
}
