// The evolution notes: the dataset of every profession's notes and the rules of its
// events (defaults, the moment's checks, the time lock, signed notes, the author rule,
// the stamps, the derived fields) and the list after each change.
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xRotinasTexto.h"
#include "data/atendimento/xTextoWeb.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xRegrasEvolucao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

bool web()
{
    // Only an exact "S" turns web text on. The parameter is read at each call, so one routine
    // should keep the answer if it needs it more than once.
    return ParametroAparado("EVOWEB") == QLatin1String("S");
}

QString nomeUsuario(db::DataSet& ds, const QVariant& codigo)
{
    // The result is turned into a plain string, and recusaAutor treats an empty one as "no such
    // user" and falls back to the code.
    return db::scalar(*ds.database(), QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                      {{"CODIGO", codigo}}, ds.transaction())
        .toString();
}

QString textoConteudo(db::DataSet& ds, bool textoWeb)
{
    // A note without content gives an empty string before either conversion is tried.
    const db::Field& f = ds.field(QStringLiteral("CONTEUDO"));
    if (f.isNull())
        return {};
    // The web setting alone picks the converter; the stored content is not inspected to find out
    // which format it has.
    if (textoWeb)
        return ConverteTextoWeb(f.asString());
    return TextoRichEdit(ui::DBRichEdit::storedValue(f), true);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::CriaDados()
{
    // All three datasets use the database and transaction of CPS1, so a commitWork after saving or
    // deleting a note covers the pending work of the others as well. Being children of this
    // object, they are destroyed with it.
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();

    Evolucao = new db::DataSet(banco, transacao, this);
    Evolucao->setObjectName(QStringLiteral("Evolucao"));
    // Both joins are inner ones, so a note whose USER1 has no row in USUARIOS is not listed. Notes
    // dated before the attendance's A_DATAFAT are left out too. The newest note comes first.
    Evolucao->sql().setLines({
        "SELECT E.*, Usuarios.A_NOME, Usuarios.FUNCAO, "
        "(SELECT SUM(M.QUANTIDADE) FROM MEDICAMENTOBALANCO M WHERE M.NUMERO = E.EVOLUCAO) AS DROGASBALANCO",
        "FROM EVOLUCAOENF E INNER JOIN CPS1 C ON (C.CODIGOCPS=E.CODIGOCPS) "
        "INNER JOIN USUARIOS Usuarios ON (Usuarios.CODIGO=E.USER1)",
        "WHERE E.CODIGOCPS=:CODIGOCPS AND E.DATAHORA>=C.A_DATAFAT AND E.TIPO=:TIPO",
        "ORDER BY E.DATAHORA DESC",
    });
    // The select joins three tables and adds a computed sum, so the dataset has to be told which
    // table receives the writes and which column identifies the row.
    Evolucao->setUpdateTable(QStringLiteral("EVOLUCAOENF"), QStringLiteral("EVOLUCAO"));
    // One key per note, drawn when it is stored.
    Evolucao->setGeneratorField(QStringLiteral("EVOLUCAO"), QStringLiteral("GEN_EVOLUCAO"));
    DataSource = new db::DataSource(Evolucao, this);
    DataSource->setObjectName(QStringLiteral("DataSource"));

    Admissao = new db::DataSet(banco, transacao, this);
    Admissao->setObjectName(QStringLiteral("Admissao"));
    Admissao->sql().setLines({"SELECT PLANODIAG, PLANOTERAP FROM ADMISSAOMEDICA WHERE CODIGOCPS = :CODIGOCPS"});
    xAdmissao = new db::DataSource(Admissao, this);
    xAdmissao->autoEdit = false;

    EventosProntuario = new db::DataSet(banco, transacao, this);
    EventosProntuario->setObjectName(QStringLiteral("EventosProntuario"));
    EventosProntuario->sql().setLines({"SELECT * FROM EVENTOSPRONTUARIO", "WHERE CODIGOCPS = :CODIGOCPS",
                                       "ORDER BY DATAHORA DESC"});
    EventosProntuario->setUpdateTable(QStringLiteral("EVENTOSPRONTUARIO"), QStringLiteral("INDICE"));
    EventosProntuario->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_EVENTOSPRONT"));
    xEventosProntuario = new db::DataSource(EventosProntuario, this);
}

void TCad_Enfermagem::LigaRegrasEvolucao()
{
    using db::FieldKind;
    using db::FieldType;
    // CriaDados must run first, as the fields and handlers are attached to the dataset it creates.
    db::DataSet& e = *Evolucao;
    db::Field& datahora = e.addField(QStringLiteral("DATAHORA"), FieldType::DateTime);
    datahora.required = true;
    datahora.displayLabel = QStringLiteral("Data/Hora");
    datahora.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    datahora.onValidate = [this](db::Field& f) { DATAHORAValidate(f); };
    db::Field& conteudo = e.addField(QStringLiteral("CONTEUDO"), FieldType::Memo);
    conteudo.required = true;
    conteudo.displayLabel = QStringLiteral("Evolução");
    db::Field& dejecao = e.addField(QStringLiteral("DEJECAO"), FieldType::String, 10);
    // The value is trimmed before the check, so blanks around the signs do not matter to the rule.
    dejecao.onValidate = [](db::Field& f) {
        if (!DejecaoEvolucaoValida(f.asString().trimmed()))
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Só permitido + ou espaços em branco"));
    };
    db::Field& conciencia = e.addField(QStringLiteral("CONCIENCIA"), FieldType::String, 1);
    // A picked "0-Alerta" is stored as its level.
    conciencia.onSetText = [](db::Field& f, const QString& texto) {
        // Blank text clears the field to null instead of storing an empty level. Otherwise only
        // the first character is kept, which is all the one-character field can hold.
        f.setValue(texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed().left(1)));
    };
    e.addField(QStringLiteral("Texto"), FieldType::String, 2400, FieldKind::Calculated);
    e.addField(QStringLiteral("IMPRESSO1"), FieldType::String, 3, FieldKind::Calculated);
    e.addField(QStringLiteral("NOMECONCIENCIA"), FieldType::String, 30, FieldKind::Calculated);
    e.addField(QStringLiteral("TOTALDRENO"), FieldType::Integer, 0, FieldKind::Calculated);
    e.addField(QStringLiteral("BALANCO"), FieldType::Integer, 0, FieldKind::Calculated);
    e.addField(QStringLiteral("TOTAL"), FieldType::Integer, 0, FieldKind::Calculated);
    e.addField(QStringLiteral("COR"), FieldType::String, 10, FieldKind::Calculated);

    e.beforeInsert = [this](db::DataSet& ds) { EvolucaoBeforeInsert(ds); };
    e.afterInsert = [this](db::DataSet& ds) { EvolucaoAfterInsert(ds); };
    e.beforeEdit = [this](db::DataSet& ds) { EvolucaoBeforeEdit(ds); };
    e.afterEdit = [this](db::DataSet& ds) { EvolucaoAfterEdit(ds); };
    e.beforePost = [this](db::DataSet& ds) { EvolucaoBeforePost(ds); };
    e.afterPost = [this](db::DataSet& ds) { EvolucaoAfterPost(ds); };
    e.beforeDelete = [this](db::DataSet& ds) { EvolucaoBeforeDelete(ds); };
    e.afterDelete = [this](db::DataSet& ds) { EvolucaoAfterDelete(ds); };
    // Inserting and editing move the editors to CONTEUDO. A cancelled change reaches neither
    // afterPost nor afterDelete, so the display field has to be restored here as well.
    e.afterCancel = [this](db::DataSet&) {
        LigaEditores(WS_UNIDADE::web() ? QStringLiteral("Texto") : QStringLiteral("CONTEUDO"));
    };
    e.onCalcFields = [this](db::DataSet& ds) { EvolucaoCalcFields(ds); };
    // The buttons follow every state change of the dataset, so the handlers need not refresh them
    // one by one.
    connect(Evolucao, &db::DataSet::stateChanged, this, [this] { AtualizaBotoes(); });
}

void TCad_Enfermagem::LigaEditores(const QString& campo)
{
    // CONTEUDO is the stored memo and the one to write to, while "Texto" is a calculated copy for
    // display only. Editors already on the wanted field are skipped, so they are not bound again
    // needlessly.
    for (ui::DBRichEdit* editor : EditoresEvolucao())
        if (editor->dataField() != campo)
            editor->setDataField(campo);
}

void TCad_Enfermagem::EvolucaoCalcFields(db::DataSet& ds)
{
    const bool textoWeb = WS_UNIDADE::web();
    // The cut matches the declared size of the calculated field, 2400 characters. Only this copy
    // is shortened; CONTEUDO keeps the whole note.
    ds.field(QStringLiteral("Texto")).setValue(WS_UNIDADE::textoConteudo(ds, textoWeb).left(2400));
    // Anything but an exact "S", null included, reads "Não". ImagemImpresso picks the list's
    // picture from the first letter of this text, so a change of wording must keep the "S" for
    // printed notes.
    ds.field(QStringLiteral("IMPRESSO1"))
        .setValue(ds.field(QStringLiteral("IMPRESSO")).asString() == QLatin1String("S") ? QStringLiteral("Sim")
                                                                                          : QStringLiteral("Não"));
    ds.field(QStringLiteral("NOMECONCIENCIA")).setValue(NomeConsciencia(ds.field(QStringLiteral("CONCIENCIA")).asString()));
    ds.field(QStringLiteral("TOTALDRENO")).setValue(TotalDrenos(ds));
    ds.field(QStringLiteral("BALANCO")).setValue(BalancoHidrico(ds));
    // Total and colour come from the same calculation, so the two columns cannot disagree about a
    // row.
    const NEWSEvolucao news = NEWSDaEvolucao(ds);
    ds.field(QStringLiteral("TOTAL")).setValue(news.total);
    ds.field(QStringLiteral("COR")).setValue(news.cor);
}

void TCad_Enfermagem::EvolucaoBeforeInsert(db::DataSet&)
{
    // The access right is checked before the AIH rule, which applies only when BloquearAIH is "S",
    // an attendance is loaded, its CODIGOPLA is 7 and the specialist tab is not the one shown.
    ExigeDireito(ProgramaEnfermagem(), Direito::Incluir, QStringLiteral("Sem acesso a Incluir Registro"), ui::Information);
    db::DataSet& cps1 = *dados_.CPS1;
    if (ParametroAparado("BloquearAIH") != QLatin1String("S") || cps1.isEmpty() ||
        cps1.field(QStringLiteral("CODIGOPLA")).asInteger() != 7 || d_->PageControl2->currentWidget() == d_->TabMedEspecialista)
        return;
    const QVariant familia = db::scalar(*Evolucao->database(),
                                        QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
                                        {{"C", cps1.field(QStringLiteral("CONVENIO")).asInteger()}},
                                        Evolucao->transaction());
    // findField is used because the AIH20 column may be absent from the dataset; an absent column
    // counts the same as a blank number.
    const db::Field* aih = cps1.findField(QStringLiteral("AIH20"));
    // Example: CODIGOPLA 7 with a CONVENIO whose FROMCONVENIO is 10 and a blank AIH20 is refused.
    // With FROMCONVENIO 3, or when the CONVENIO is not found and the value converts to 0, the note
    // may be created.
    if (familia.toInt() == 10 && (!aih || aih->asString().trimmed().isEmpty()))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é possivel criar prescrição/evolução sem antes criar uma "
                                                        "AIH \rPara o Paciente, Parametro: BloquearAIH"));
}

void TCad_Enfermagem::EvolucaoAfterInsert(db::DataSet& ds)
{
    // The editors must leave the calculated "Texto" before typing starts, or the text would not go
    // into the stored memo.
    LigaEditores(QStringLiteral("CONTEUDO"));
    // One reading of the clock serves both DATAHORA and DATA1, so a new note starts with the two
    // equal. The user may then change DATAHORA, while DATA1 keeps the moment of creation.
    const QDateTime agora = QDateTime::currentDateTime();
    ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    ds.field(QStringLiteral("DATAHORA")).setValue(agora);
    ds.field(QStringLiteral("DATA1")).setValue(agora);
    ds.field(QStringLiteral("VERSAO")).setValue(VersaoSistema.left(20));
    ds.field(QStringLiteral("IP")).setValue(IPMaquina.left(16));
    ds.field(QStringLiteral("IV")).setValue(0);
    ds.field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("N"));
    ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());

    // The kind of note the tab shown writes.
    QWidget* topo = d_->PageControl1->currentWidget();
    QWidget* interna = d_->TabEnfermagem2->currentWidget();
    // On a tab not handled below, the note takes the type the list is currently filtered by.
    QString tipo = tipoFiltro_;
    QString tipomed;
    // The inner tab decides: the newborn's tab writes "N", the annotation tab "7", and any other
    // inner tab, or none, "1".
    if (topo == d_->TabEnfermagem)
        tipo = interna && interna == d_->TabEvolucaoRN    ? QStringLiteral("N")
               : interna && interna == d_->TabAnotacaoEnf ? QStringLiteral("7")
                                                      : QStringLiteral("1");
    else if (topo && topo == d_->Controle) {
        // Notes from this tab share type "7" with the annotations. CONTEUDO is a required field,
        // so a fixed text fills it and the note can be saved without typing.
        tipo = QStringLiteral("7");
        ds.field(QStringLiteral("CONTEUDO")).setValue(QStringLiteral("SINAIS VITAIS"));
    } else if (topo == d_->TabMedica) {
        tipo = QStringLiteral("2");
        const int indice = d_->PageControl2->currentIndex();
        // The subtype is the index of the inner tab: index 2 gives "2", while index 3 or -1 falls
        // back to "0". ReabreAposGravar recognises exactly these three values, so a new subtype
        // has to be added there too.
        tipomed = QString::number(indice >= 0 && indice <= 2 ? indice : 0);
    }
    ds.field(QStringLiteral("TIPO")).setValue(tipo);
    if (!tipomed.isEmpty())
        ds.field(QStringLiteral("TIPOMED")).setValue(tipomed);
}

void TCad_Enfermagem::DATAHORAValidate(db::Field& f)
{
    // An empty moment passes here; that DATAHORA must be filled in is the job of its required
    // flag.
    if (f.isNull())
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    const QDateTime momento = f.asDateTime();
    const QDateTime agora = QDateTime::currentDateTime();
    if (!cps1.isEmpty()) {
        const QDate admissao = cps1.field(QStringLiteral("A_DATAFAT")).asDate();
        if (admissao.isValid() && momento.date() < admissao)
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é permitido registro antes da data de admissão!"));
        const db::Field& hora = cps1.field(QStringLiteral("A_HORA"));
        // The hour counts only on the admission day itself, and only to the minute. Zero-padded
        // "hh:mm" texts sort like times: with an admission at 10:30:45, a note at 10:30:10 passes
        // because "10:30" is not less than "10:30", while 10:29 is refused. Without A_HORA only
        // the date is compared.
        if (admissao.isValid() && momento.date() == admissao && !hora.isNull() &&
            momento.toString(QStringLiteral("hh:mm")) < hora.asDateTime().toString(QStringLiteral("hh:mm")))
            ui::Dialogs::refuse(ui::Warning,
                                QStringLiteral("Não é permitido registro antes do horario de admissão do paciente!"));
    }
    if (momento > agora)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é permitido evolução/anotação futura!"));
    // Any state other than Edit is treated as an inclusion. The state is read before the cancel
    // below, which ends it.
    const OperacaoEvolucao operacao =
        f.dataSet().state() == db::State::Edit ? OperacaoEvolucao::Editar : OperacaoEvolucao::Incluir;
    // This checks the moment being typed. EvolucaoBeforeEdit applies the same lock to the moment
    // already stored, so when a note's date is changed both the old and the new one must pass.
    if (const std::optional<QString> recusa = RecusaTravaEvolucao(diasT, momento, agora, operacao)) {
        ui::Dialogs::error(*recusa);
        // The note being written is discarded with the refused moment.
        f.dataSet().cancel();
        // The message has already been shown, so the exception only has to stop the assignment:
        // the record it was meant for has just been cancelled.
        throw db::Abort();
    }
}

bool TCad_Enfermagem::ehAutor(db::DataSet& ds) const
{
    // The author is the user in USER1, not the last one to change the note, who is kept in USER2.
    return ds.field(QStringLiteral("USER1")).asInteger() == dados_.UsuarioLogado();
}

void TCad_Enfermagem::recusaAutor(db::DataSet& ds, int operacao)
{
    if (ehAutor(ds))
        return;
    const QVariant autor = ds.field(QStringLiteral("USER1")).value();
    QString nome = WS_UNIDADE::nomeUsuario(ds, autor);
    // An author no longer registered is named by the code the note keeps.
    if (nome.isEmpty())
        nome = autor.toString();
    // The logged user's name is optional in the message: without an open Vendedor dataset it is
    // left empty.
    const QString usuario =
        dados_.Vendedor && dados_.Vendedor->active() ? dados_.Vendedor->field(QStringLiteral("A_NOME")).asString() : QString();
    ui::Dialogs::information(AvisoAutorEvolucao(usuario, nome, OperacaoEvolucao(operacao)));
    // With EvolucaoEletro set to "S" the message is only a notice and the caller carries on with
    // its remaining checks. With any other value the edit or deletion is aborted.
    if (EvolucaoEletro != QLatin1String("S"))
        throw db::Abort();
}

void TCad_Enfermagem::EvolucaoBeforeEdit(db::DataSet& ds)
{
    ExigeDireito(ProgramaEnfermagem(), Direito::Alterar, QStringLiteral("Sem acesso a Alterar Registro"), ui::Information);
    // A non-blank HASH marks a signed note. EvolucaoBeforeDelete applies the same test, so the two
    // should change together.
    if (!ds.field(QStringLiteral("HASH")).asString().trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Prontuário já foi assinado digitalmente"));
    recusaAutor(ds, int(OperacaoEvolucao::Editar));
    // The dataset is not yet in edit mode, so DATAHORA still holds the stored moment and the lock
    // is measured from that, not from anything the user is about to type.
    if (const std::optional<QString> recusa =
            RecusaTravaEvolucao(diasT, ds.field(QStringLiteral("DATAHORA")).asDateTime(), QDateTime::currentDateTime(),
                                OperacaoEvolucao::Editar))
        ui::Dialogs::refuse(ui::Error, *recusa);
}

void TCad_Enfermagem::EvolucaoAfterEdit(db::DataSet& ds)
{
    LigaEditores(QStringLiteral("CONTEUDO"));
    // Changes are stamped in a second set of fields, leaving the creation stamps alone. USER1 in
    // particular must not be overwritten, because ehAutor decides from it who may change the note.
    ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
    ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema.left(20));
    ds.field(QStringLiteral("IP1")).setValue(IPMaquina.left(16));
}

void TCad_Enfermagem::EvolucaoBeforePost(db::DataSet& ds)
{
    const bool inclusao = ds.state() == db::State::Insert;
    // The kind of operation is recorded now, because the dataset has left the Insert state by the
    // time EvolucaoAfterPost needs it.
    d_->estatus = inclusao ? Estatus::Inclusao : Estatus::Edicao;
    db::Field& user1 = ds.field(QStringLiteral("USER1"));
    // A stored note without an author gets the current user as its author when it is saved; one
    // that has an author keeps it, and the user goes into USER2.
    if (inclusao || user1.isNull())
        user1.setValue(dados_.UsuarioLogado());
    else
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
}

void TCad_Enfermagem::EvolucaoAfterPost(db::DataSet& ds)
{
    LigaEditores(WS_UNIDADE::web() ? QStringLiteral("Texto") : QStringLiteral("CONTEUDO"));
    // Everything needed later is copied out first: reopening the list below can leave the dataset
    // on another row, or on none.
    const int codigocps = ds.field(QStringLiteral("CODIGOCPS")).asInteger();
    // A new note's key is drawn from the generator when it is stored, so the value returned by the
    // database is preferred. The field's own value serves when none was returned.
    const QVariant chave = ds.returnedValues().value(QStringLiteral("EVOLUCAO"), ds.field(QStringLiteral("EVOLUCAO")).value());
    const QString tipo = ds.field(QStringLiteral("TIPO")).asString();
    const QString tipomed = ds.field(QStringLiteral("TIPOMED")).asString().trimmed();
    const QDateTime datahora = ds.field(QStringLiteral("DATAHORA")).asDateTime();
    // The commit comes before the list is rebuilt, so the note is already permanent if the
    // reopening fails.
    ds.transaction()->commitWork();
    ReabreAposGravar(codigocps, chave.toInt(), tipo, tipomed, d_->estatus == Estatus::Inclusao);
    JanelaPrincipal().MostraUltimoSinaisVitais();
    CobraVisita(codigocps, tipo, tipomed, datahora);
}

void TCad_Enfermagem::ReabreAposGravar(int codigocps, int evolucao, const QString& tipo, const QString& tipomed,
                                       bool)
{
    // The saved note's subtype picks one of the fixed conditions: the row's value never
    // becomes text of the select.
    static const QString porSubtipo[] = {QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='0'))"),
                                         QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='1'))"),
                                         QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='2'))")};
    // Example: "1" gives 1 and its condition, which shows notes with TIPOMED '1' or null. An empty
    // or unknown subtype gives -1, and the filter in use stays.
    const int subtipo = tipomed == QLatin1String("0")   ? 0
                        : tipomed == QLatin1String("1") ? 1
                        : tipomed == QLatin1String("2") ? 2
                                                        : -1;
    // The list moves to the saved note's type only if that note belongs to the attendance still on
    // screen. Nursing notes, created without a TIPOMED, take the other branch and keep the user's
    // current filter.
    if (codigocps > 0 && codigocps == CodigoCPS() && subtipo >= 0)
        FiltraEvolucao(tipo, porSubtipo[subtipo], d_->filtroPaciente_);
    else
        FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_);
    // The filter may hide the saved note, and then the key is not found and the list goes to its
    // first row.
    if (Evolucao->active() && !Evolucao->locate(QStringLiteral("EVOLUCAO"), evolucao))
        Evolucao->first();
}

void TCad_Enfermagem::EvolucaoBeforeDelete(db::DataSet& ds)
{
    ExigeDireito(ProgramaEnfermagem(), Direito::Excluir, QStringLiteral("Sem acesso a Excluir Registro"), ui::Information);
    db::DataSet& cps1 = *dados_.CPS1;
    // A discharge date blocks deletion; EvolucaoBeforeEdit has no such rule.
    if (!cps1.isEmpty() && !cps1.field(QStringLiteral("DATASAIDA")).isNull())
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Impossivel Excluir. Paciente c/ data de alta"));
    if (!ds.field(QStringLiteral("HASH")).asString().trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Prontuário já foi assinado digitalmente"));
    // The lock is told the operation is a deletion, so RecusaTravaEvolucao can answer differently
    // than for an edit of the same note.
    if (const std::optional<QString> recusa =
            RecusaTravaEvolucao(diasT, ds.field(QStringLiteral("DATAHORA")).asDateTime(), QDateTime::currentDateTime(),
                                OperacaoEvolucao::Excluir))
        ui::Dialogs::refuse(ui::Error, *recusa);
    recusaAutor(ds, int(OperacaoEvolucao::Excluir));
    // The row number has to be taken before the row disappears. It is the last step, so it is kept
    // only for a deletion that got through the checks above.
    d_->linhaExcluida_ = ds.recNo();
}

void TCad_Enfermagem::EvolucaoAfterDelete(db::DataSet& ds)
{
    LigaEditores(WS_UNIDADE::web() ? QStringLiteral("Texto") : QStringLiteral("CONTEUDO"));
    ds.transaction()->commitWork();
    // The filter in use is applied again, which loses the position, so the saved row number is
    // fitted to the shorter list. Deleting row 2 of 5 lands on the new row 2, the one that
    // followed. Deleting row 5 of 5 gives min(5, 4), the new last row. An emptied list is left
    // alone.
    FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_);
    // Back to the neighbouring row.
    if (Evolucao->active() && !Evolucao->isEmpty())
        Evolucao->setRecNo(std::min(std::max(d_->linhaExcluida_, 1), Evolucao->recordCount()));
    JanelaPrincipal().MostraUltimoSinaisVitais();
}
