// The lines of an adjustment: the actions of the lines menu and keys, the reasons, the
// removal of untouched lines, and the processing into the account.
#include "billing/internacao/xFrAuditoria.h"

#include <QAction>
#include <QDateTime>
#include <QKeyEvent>
#include <QListWidget>
#include <QItemSelectionModel>

#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "support/pharmacy/xConsultamatMed2.h"

namespace {
namespace WS_UNIDADE {

// The main data module's flag that silences the per-line warnings, cleared on every path.
class Recalculando {
public:
    // Sets the flag for the lifetime of the object. The destructor writes false instead of the
    // earlier value, so a nested instance would end the silence for the outer one.
    explicit Recalculando(TDados& dados) : dados_(dados) { dados_.Recalculo = true; }
    ~Recalculando() { dados_.Recalculo = false; }
    Recalculando(const Recalculando&) = delete;
    Recalculando& operator=(const Recalculando&) = delete;

private:
    TDados& dados_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Asks for the reason code to store in TIPOAJUSTE. EscolheGlosa, when set, answers in place of the
// search window; a window closed with a result other than 1 gives 0, which the callers read as no
// reason chosen.
int TfrAuditoria::glosa()
{
    if (EscolheGlosa)
        return EscolheGlosa();
    TConsulta* consulta = Consulta ? Consulta : CriaConsulta();
    consulta->Label3->setText(QStringLiteral("Glosas"));
    if (consulta->ShowGlosa() != 1)
        return 0;
    return consulta->CodigoGlosa();
}

// Applies one action to the selected lines, or to the current one and, on request, the lines after
// it. The substitute or quantity is asked for first, so cancelling that question returns before a
// line is edited.
void TfrAuditoria::ExecutaAcaoLinhas(AcaoLinha acao)
{
    db::DataSet& linhas = *AjustaCPSItem;
    if (!linhas.active() || linhas.isEmpty())
        return;
    int substituto = 0;
    int quantidade = 0;
    if (acao == AcaoLinha::Substituir) {
        // An empty A_TIPO marks the line as a material; this decides which of the two search
        // windows offers the substitute.
        const bool material = linhas.field("A_TIPO").asString().isEmpty();
        // Places the shared CONVENIO dataset on the period's own CONVENIO before a service is
        // searched for.
        if (!material && dados_.Convenio && dados_.Convenio->active())
            dados_.Convenio->locate(QStringLiteral("CONVENIO"), Inter2->field("CONVENIO").value());
        if (EscolheSubstituto) {
            substituto = EscolheSubstituto(material, linhas.field("CODIGOSERVAJUSTE").asInteger());
        } else if (material) {
            TConsultaMatMed2* m = ConsultaMatMed2 ? ConsultaMatMed2 : CriaConsultaMatMed2(this);
            if (m->ShowMatMed() == 1)
                substituto = m->CodigoMM();
        } else {
            TConsultaProc* p = ConsultaProc ? ConsultaProc : CriaConsultaProc(this);
            p->PreparaCodigoInicial(QString(), linhas.field("CODIGOSERVAJUSTE").asInteger());
            if (p->ShowModalParts() == 1)
                substituto = p->CodigoServ();
        }
        if (substituto <= 0)
            return;
    } else if (acao == AcaoLinha::Adicionar) {
        const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Adicionar Qtde no item"), QStringLiteral("Qtde"));
        bool ok = false;
        // The whole text must be an integer: "3" is taken, while "2,5" or a cancelled box leaves
        // ok false and ends the action.
        quantidade = texto ? texto->trimmed().toInt(&ok) : 0;
        if (!ok || quantidade <= 0)
            return;
    }

    // The selected lines, or the current one.
    std::vector<db::Bookmark> marcadas;
    // Counts only rows selected across their full width; a grid without a selection model falls
    // back to the current line.
    const QModelIndexList selecionadas = GridAjuste->selectionModel()
                                             ? GridAjuste->selectionModel()->selectedRows()
                                             : QModelIndexList();
    if (selecionadas.size() > 1) {
        for (const QModelIndex& i : selecionadas) {
            // Grid rows count from 0 and records from 1, so row 4 is record 5. The move is needed
            // because a bookmark is taken from the current record.
            linhas.setRecNo(i.row() + 1);
            marcadas.push_back(linhas.bookmark());
        }
    } else {
        marcadas.push_back(linhas.bookmark());
    }
    // Offered only when a single line is treated and it is not the last one, since an explicit
    // multiple selection already says which lines are meant.
    bool seguintes = false;
    if (marcadas.size() == 1 && linhas.recNo() < linhas.recordCount())
        seguintes = ui::Dialogs::ask(QStringLiteral("Deseja Executar o mesmo comando para os próximos itens do mesmo código?"),
                                     ui::Confirmation, ui::Button::Yes);

    const bool classifica = !NaoClassificar->isChecked() && acao != AcaoLinha::Limpar;
    // Lives outside the lambda so that a reason, once chosen, serves all the remaining lines
    // without asking again.
    int motivo = 0;
    // One edit and post per line. The action's own fields are set first and the reason after them;
    // a line is posted even when no reason was chosen.
    const auto trata = [&] {
        linhas.edit();
        switch (acao) {
        case AcaoLinha::Negativar:
            // Takes back the whole line: a QTDE of 3 gives a QTDEAJUSTE of -3. It is computed from
            // QTDE, so repeating the action gives the same result.
            linhas.field("QTDEAJUSTE").setValue(-linhas.field("QTDE").asFloat());
            break;
        case AcaoLinha::Substituir:
            linhas.field("CODIGOSERVAJUSTE").setValue(substituto);
            break;
        case AcaoLinha::Adicionar:
            linhas.field("QTDEAJUSTE").setValue(quantidade);
            break;
        case AcaoLinha::Limpar:
            // With both the quantity and the substitute null, the line counts as untouched again
            // and LimparNaoAjustadosClick will delete it.
            linhas.field("QTDEAJUSTE").clear();
            linhas.field("CODIGOSERVAJUSTE").clear();
            linhas.field("TIPOAJUSTE").clear();
            break;
        }
        if (classifica) {
            if (motivo <= 0)
                motivo = glosa();
            if (motivo > 0)
                linhas.field("TIPOAJUSTE").setValue(motivo);
        }
        linhas.post();
    };
    for (const db::Bookmark& b : marcadas) {
        linhas.gotoBookmark(b);
        trata();
    }
    if (!seguintes)
        return;
    // The cursor still stands on the single line just treated, so it supplies the pair to compare.
    // The actions write only the adjustment fields and leave CODIGOSERV and DESCRICAO as they
    // were.
    const QString codigo = linhas.field("CODIGOSERV").asString();
    const QString descricao = linhas.field("DESCRICAO").asString();
    while (linhas.recNo() < linhas.recordCount()) {
        linhas.next();
        // Stops at the first difference instead of skipping it: in the sequence A, A, B, A started
        // on the first A, only the second A is also treated.
        if (linhas.field("CODIGOSERV").asString() != codigo || linhas.field("DESCRICAO").asString() != descricao)
            break;
        trata();
    }
}

// Adds passo to the adjustment of the current line. The line stays in edit afterwards, so repeated
// key presses build on the same pending value: from 1, two presses of plus give 3.
void TfrAuditoria::SomaAjuste(int passo)
{
    db::DataSet& linhas = *AjustaCPSItem;
    if (!linhas.active() || linhas.isEmpty())
        return;
    // A line already being edited or inserted keeps its state; edit is called only from Browse.
    if (linhas.state() == db::State::Browse)
        linhas.edit();
    linhas.field("QTDEAJUSTE").setValue(linhas.field("QTDEAJUSTE").asFloat() + passo);
}

// Gives one reason to all lines of the adjustment that have none yet, in a single update. Lines
// with a substitute are included whichever sign is asked for; negativos only chooses between
// quantities below and above zero.
void TfrAuditoria::ClassificarTodos(bool negativos)
{
    if (!AjustaCPS->active() || AjustaCPS->isEmpty())
        return;
    const int motivo = glosa();
    if (motivo <= 0)
        return;
    // TIPOAJUSTE IS NULL protects the reasons already given. A null QTDEAJUSTE satisfies neither
    // comparison, so a line without quantity is reached only through its substitute.
    db::exec(*dados_.conexoes().Fatura,
             QStringLiteral("UPDATE AJUSTACPSITEM SET TIPOAJUSTE = :MOTIVO, USER2 = :USUARIO, DATA2 = CURRENT_TIMESTAMP "
                            "WHERE AJUSTACPS = :AJUSTE AND TIPOAJUSTE IS NULL AND (COALESCE(CODIGOSERVAJUSTE, 0) > 0 OR ") +
                 (negativos ? QStringLiteral("QTDEAJUSTE < 0)") : QStringLiteral("QTDEAJUSTE > 0)")),
             {{"MOTIVO", motivo}, {"USUARIO", dados_.UsuarioLogado()}, {"AJUSTE", AjustaCPS->field("INDICE").value()}},
             dados_.conexoes().TransFatura);
    dados_.conexoes().TransFatura->commitWork();
    // The update went straight to the table, so the grid's dataset has to read the lines again to
    // show the new reasons.
    AjustaCPSItem->refresh();
}

void TfrAuditoria::LimparNaoAjustadosClick()
{
    if (!AjustaCPS->active() || AjustaCPS->isEmpty())
        return;
    if (!ui::Dialogs::confirm(QStringLiteral("Deseja retirar os itens que não foram auditados?")))
        return;
    // Status S is written by ProcessarAjusteClick; from then on the lines are the record of what
    // went into the account and may not be removed.
    if (AjustaCPS->field("STATUS").asString() == QLatin1String("S")) {
        ui::Dialogs::warning(QStringLiteral("Não é permitido nenhuma modificação após processado a auditoria"));
        return;
    }
    // COALESCE treats null and 0 alike, so a quantity stepped up and back down to 0 also counts as
    // untouched. A line with a substitute stays even without a quantity.
    db::exec(*dados_.conexoes().Fatura,
             QStringLiteral("DELETE FROM AJUSTACPSITEM WHERE AJUSTACPS = :AJUSTE AND COALESCE(QTDEAJUSTE, 0) = 0 "
                            "AND COALESCE(CODIGOSERVAJUSTE, 0) = 0"),
             {{"AJUSTE", AjustaCPS->field("INDICE").value()}}, dados_.conexoes().TransFatura);
    dados_.conexoes().TransFatura->commitWork();
    AjustaCPSItem->close();
    AjustaCPSItem->open();
    // Runs after the reopening, because the deleted lines may have changed which types are
    // present.
    reconstroiTiposAjuste();
}

// One new account line of the period through the account datasets, whose rules price it.
void TfrAuditoria::lancaNaConta(bool material, const QVariant& data, int servico, const QString& codigo, int medico,
                                int quantidade)
{
    // Materials go to Inter32 and services to Inter3. The codigo and medico arguments are used
    // only for services.
    if (material) {
        db::DataSet& mm = *dados_.Inter32;
        mm.append();
        mm.field("CODIGOMM").setValue(servico);
        mm.field("A_DATA").setValue(data);
        mm.field("QUANTIDADE").setValue(quantidade);
        mm.field("COBRAR").setValue(QStringLiteral("S"));
        mm.post();
        return;
    }
    db::DataSet& item = *dados_.Inter3;
    item.append();
    item.field("A_DATA").setValue(data);
    item.field("CODIGOSERV").setValue(servico);
    item.field("CODIGOAMB").setValue(codigo);
    // Without a doctor on the adjustment line, the field is left as the append prepared it.
    if (medico > 0)
        item.field("A_MEDICOS").setValue(medico);
    // After the code, whose pricing starts from one unit.
    item.field("QUANTIDADE").setValue(quantidade);
    item.field("COBRAR").setValue(QStringLiteral("S"));
    item.post();
}

// Turns the adjustment into account lines, in three stages: checks and positioning, gathering the
// lines in memory, then writing them in one unit with the AJUSTACONTA procedure and the closing
// status. Status S at the entry prevents a second processing.
void TfrAuditoria::ProcessarAjusteClick()
{
    if (!AjustaCPS->active() || AjustaCPS->isEmpty() || AjustaCPS->field("STATUS").asString() == QLatin1String("S"))
        return;
    confirmaAjuste();
    MarcaTiposAjuste(true);
    // The account datasets of the stay, on the frame's period.
    if (!dados_.CPS1->active() || dados_.CPS1->field("CODIGOCPS").asInteger() != codigocps_)
        dados_.PosicionaNaChave(*dados_.CPS1, codigocps_);
    // Needed before the locate below and before lancaNaConta, which appends to these datasets of
    // the data module and not to the frame's own lists.
    for (db::DataSet* ds : {dados_.Inter2, dados_.Inter3, dados_.Inter32})
        if (!ds->active())
            ds->open();
    // Two datasets are involved: the frame's Inter2 tells the period on screen, and the data
    // module's must stand on the same TRATAMENTO so that the new lines fall in that period. If it
    // is not found, nothing is processed.
    if (!Inter2->active() || Inter2->isEmpty() ||
        !dados_.Inter2->locate(QStringLiteral("TRATAMENTO"), Inter2->field("TRATAMENTO").value()))
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja realmente processar o ajuste na conta?"), ui::Confirmation, ui::Button::Yes))
        return;

    const int indice = AjustaCPS->field("INDICE").asInteger();
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction& tr = *dados_.conexoes().TransFatura;
    // The new lines, the database's part and the closing are kept or undone together: a
    // failure leaves the adjustment open with nothing of it in the account.
    struct Lancamento {
        bool material;
        QVariant data;
        int servico;
        QString codigo;
        int medico;
        int quantidade;
    };
    // The lines are read to the end before the first one is written, so the loop over the
    // adjustment is finished when the account datasets begin to change.
    std::vector<Lancamento> lancamentos;
    db::DataSet& linhas = *AjustaCPSItem;
    linhas.first();
    while (!linhas.eof()) {
        const bool material = linhas.field("DHE").asString() == QLatin1String("M");
        const int ajuste = linhas.field("QTDEAJUSTE").asInteger();
        const int substituto = linhas.field("CODIGOSERVAJUSTE").asInteger();
        const int servico = substituto > 0 ? substituto : linhas.field("CODIGOSERV").asInteger();
        // A substitute without added quantity replaces what is left of the line.
        const int quantidade = ajuste > 0 ? ajuste : substituto > 0 ? linhas.field("QTDE").asInteger() + ajuste : 0;
        if (quantidade > 0) {
            QString codigo = linhas.field("CODIGOAMB").asString();
            // The line holds the CODIGOAMB of the original service, so a substitute service needs
            // its own, read from SERVICOS in the same transaction.
            if (!material && substituto > 0)
                codigo = db::scalar(banco, QStringLiteral("SELECT A_CODAMB FROM SERVICOS WHERE CODIGOSERV = :S"),
                                    {{"S", substituto}}, &tr)
                             .toString();
            lancamentos.push_back({material, linhas.field("DATA").value(), servico, codigo,
                                   linhas.field("A_MEDICOS").asInteger(), quantidade});
        }
        linhas.next();
    }

    {
        db::UnitOfWork unidade(tr);
        {
            // The inner block ends the silence as soon as the new lines are posted, also when one
            // of them throws.
            const WS_UNIDADE::Recalculando recalculo(dados_);
            for (const Lancamento& l : lancamentos)
                lancaNaConta(l.material, l.data, l.servico, l.codigo, l.medico, l.quantidade);
        }
        db::Statement conta(banco, &tr);
        conta.setSql(QStringLiteral("SELECT * FROM AJUSTACONTA(:AJUSTE, :USUARIO)"));
        conta.param(QStringLiteral("AJUSTE")).setValue(indice);
        conta.param(QStringLiteral("USUARIO")).setValue(dados_.UsuarioLogado());
        conta.execute();
        // The rows themselves are not used. A procedure called through a select does its work as
        // its rows are fetched, so they are read to the end for it to run completely.
        while (conta.next()) {
        }
        // Closes the adjustment inside the same unit, so the status cannot say processed unless
        // the new lines and the procedure succeeded too.
        db::exec(banco, QStringLiteral("UPDATE AJUSTACPS SET STATUS = 'S', USER2 = :USUARIO, DATA2 = CURRENT_TIMESTAMP "
                                       "WHERE INDICE = :AJUSTE"),
                 {{"USUARIO", dados_.UsuarioLogado()}, {"AJUSTE", indice}}, &tr);
        unidade.commit();
    }
    tr.commitWork();
    // Reopens by the number saved earlier, so that the status and dates read from here on are the
    // stored ones.
    AbreAjuste(indice);
    for (db::DataSet* ds : {dados_.Inter2, dados_.Inter3, dados_.Inter32})
        ds->refresh();
    FiltraLista();

    const QDate fim = AjustaCPS->field("FIM").asDate();
    // Comes after the commit: answering no leaves the processed adjustment as it is and only skips
    // the lock of the period.
    if (ui::Dialogs::ask(QStringLiteral("Ajuste processado com sucesso.\rDeseja travar o tratamento até o dia ") +
                             fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("?"),
                         ui::Confirmation, ui::Button::Yes))
        TravaPeriodo(fim);
}

// Handles the focus of the version and reason fields and the shortcuts of the adjustment grid.
// Focus events return false so that the widgets still receive them; a shortcut that acted returns
// true so that the grid does not also treat the key as typing.
bool TfrAuditoria::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == cbTipoConta || watched == memoConta) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Entering either field puts the stored version in edit and leaving it posts, so no
        // separate save step is needed.
        EditaVersao(event->type() == QEvent::FocusIn);
        return false;
    }
    if (watched == edMotivo && event->type() == QEvent::FocusOut) {
        confirmaAjuste();
        return false;
    }
    if (watched == GridAjuste && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // Tells the numeric keypad from the main keys. The asterisk negates only from the keypad
        // and the 8 only from the main row, which leaves the keypad's 8 free for typing
        // quantities.
        const bool teclado = tecla->modifiers() & Qt::KeypadModifier;
        switch (tecla->key()) {
        case Qt::Key_Plus:
            SomaAjuste(1);
            return true;
        case Qt::Key_Minus:
            SomaAjuste(-1);
            return true;
        case Qt::Key_Asterisk:
            if (!teclado)
                break;
            ExecutaAcaoLinhas(AcaoLinha::Negativar);
            return true;
        case Qt::Key_8:
            if (teclado)
                break;
            ExecutaAcaoLinhas(AcaoLinha::Negativar);
            return true;
        case Qt::Key_ScrollLock:
            // The frame keeps the state itself and passes it to the grid, so each press switches
            // between typing allowed and blocked.
            gradeAjusteSoLeitura_ = !gradeAjusteSoLeitura_;
            GridAjuste->setGridReadOnly(gradeAjusteSoLeitura_);
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
