// The desk's small commands: keys, edit and cancel, going to an attendance by its code,
// the audit text, the periodic refresh, the body-mass index, the procedures total,
// deleting an item, the patient-registry links, the appointment pickers and defaults,
// the record tabs' drawing and the term prints.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "printing/xAbasProntuario.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xRotinasTexto.h"
#include "data/atendimento/xIndiceMassa.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/db/EngineError.h"
#include "platform/db/RowValues.h"
#include "platform/ui/RecordUpdate.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusChain.h"
#include "platform/util/Currency.h"

#include <algorithm>
#include <vector>

namespace {
namespace WS_UNIDADE {

// Edit and Insert both count as pending work. A closed or browsing set gives false, so callers can
// use this to decide whether a cancel has anything to drop.
bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// Whether the row in edit, with what its boxes still hold, reads as it did when the edit
// opened; a box whose text its field refuses counts as a change.
bool intocada(db::DataSet& ds, const QVariantList& aoAbrir)
{
    // updateRecord moves the text of the bound boxes into the row, so the row can change even when
    // the answer is false. Both kinds of refusal it may throw are turned into an answer here and
    // do not reach the caller.
    try {
        ui::updateRecord(ds);
    } catch (const db::Abort&) {
        return false;
    } catch (const db::DataError&) {
        return false;
    }
    // The two lists are compared by position and length, so the snapshot must have been taken with
    // the same rowValues call on the same set of columns.
    return db::rowValues(ds) == aoAbrir;
}

// A null or invalid moment gives an empty text, which leaves the label of the audit line standing
// alone. In the format, MM is the month and mm the minutes.
QString dataHora(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return v.isNull() || !d.isValid() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Hours are not wrapped at a day: 3725 seconds read 01:02:05 and 90000 seconds read 25:00:00. A
// negative span, from an end earlier than its start, is shown as 00:00:00.
QString duracao(qint64 segundos)
{
    if (segundos < 0)
        segundos = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg((segundos / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- keys

bool TCad_CPSMed::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Returning true tells the caller that the key was consumed. Ctrl is settled first and its
    // block always returns, so Ctrl with a function key never reaches the page shortcuts. The test
    // looks at one bit, so Ctrl+Shift+E also counts as Ctrl+E.
    if (modifiers & Qt::ControlModifier) {
        if (key == Qt::Key_E) {
            ActEditarExecute();
            return true;
        }
        if (key == Qt::Key_A) {
            Action4Execute();
            return true;
        }
        if (key == Qt::Key_D) {
            Action1Execute();
            return true;
        }
        if (key == Qt::Key_F) {
            Action2Execute();
            return true;
        }
        if (key == Qt::Key_I && d_->PopupImprimir) {
            ActImprimirExecute();
            return true;
        }
        return false;
    }
    // The range test relies on Qt numbering F5 to F11 consecutively. Any other key is turned away
    // before a dataset is looked at.
    if (key < Qt::Key_F5 || key > Qt::Key_F11)
        return false;
    // The keys work only while the appointment list is browsed.
    if (dados_.Marcacao->state() != db::State::Browse)
        return false;
    // F6 is handled before the page test below, so going to an attendance by code works from every
    // page of PageControl5, while the other keys need TabSheet12 to be the current one.
    if (key == Qt::Key_F6) {
        BotaoCodigoClick();
        return true;
    }
    if (d_->PageControl5->currentWidget() != d_->TabSheet12)
        return false;
    // The field is read only once the set is known to be open and to have a row. With no
    // professional loaded the flag is false and the first key map applies.
    const bool faturista = dados_.PesquisaMed->active() && !dados_.PesquisaMed->isEmpty() &&
                           dados_.PesquisaMed->field(QStringLiteral("FATURISTA")).asString() == QLatin1String("S");
    QWidget* destino = nullptr;
    if (!faturista) {
        switch (key) {
        case Qt::Key_F5: destino = d_->TabAnamnese; break;
        case Qt::Key_F7: destino = d_->TabEvolucao; break;
        case Qt::Key_F8: destino = d_->AbaExames; break;
        case Qt::Key_F9: destino = d_->AbaImpressos; break;
        case Qt::Key_F10: destino = d_->TelaConsumo; break;
        case Qt::Key_F11: destino = d_->telaultimosatend; break;
        default: break;
        }
    } else {
        // In this map F5 has no page, and F9 to F11 go by position through PaginaVisivel, not by a
        // fixed tab. Adding or moving a page can therefore change what those three keys open.
        switch (key) {
        case Qt::Key_F7: destino = d_->telaultimosatend; break;
        case Qt::Key_F8: destino = d_->Tela3; break;
        case Qt::Key_F9: destino = PaginaVisivel(5); break;
        case Qt::Key_F10: destino = PaginaVisivel(6); break;
        case Qt::Key_F11: destino = PaginaVisivel(7); break;
        default: break;
        }
    }
    // Still null means that the key has no page in the map in use, for example F5 for a FATURISTA
    // professional. The key is then left unconsumed.
    if (!destino)
        return false;
    MostraPaginaRegistro(destino);
    return true;
}

bool TCad_CPSMed::FormKeyPres(QWidget* foco, int key)
{
    // F1 opens a lookup only from these two boxes. From any other widget it runs down to the Enter
    // test and comes back as not handled.
    if (key == Qt::Key_F1 && foco == d_->w_Codigo) {
        w_CodigoKeyDown();
        return true;
    }
    if (key == Qt::Key_F1 && foco == d_->w_CID10) {
        w_CID10KeyDown();
        return true;
    }
    // Escape is consumed even when nothing is pending, because ActCancelarExecute decides by
    // itself whether there is something to cancel or to ask.
    if (key == Qt::Key_Escape) {
        ActCancelarExecute();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter on the agenda starts the attendance of the appointment.
    if (foco == d_->DBGrid1) {
        IniciaAtendimento();
        return true;
    }
    // The multi-line editors keep Enter as a line break.
    for (QWidget* w = foco; w && w != this; w = w->parentWidget())
        if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            return false;
    // Reached only when the focus is neither on the agenda grid nor inside a multi-line editor. In
    // the remaining boxes Enter works like Tab.
    ui::focusNextInput(foco);
    return true;
}

void TCad_CPSMed::ActEditarExecute()
{
    dados_.CPS1->edit();
}

void TCad_CPSMed::ActCancelarExecute()
{
    using WS_UNIDADE::editando;
    // The walk goes up through the parents because the focus is often on a child of the grid, such
    // as a cell editor, and not on the grid itself.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* grade = qobject_cast<ui::DBGrid*>(w)) {
            // Inside a grid only that grid's own row is cancelled, without a question. The return
            // below comes even when its row is not in edit, so Escape in a grid never touches the
            // pending edits of the page around it.
            if (grade->dataSet() && editando(*grade->dataSet()))
                grade->dataSet()->cancel();
            return;
        }
    // What this page would drop; with nothing pending there is nothing to ask.
    std::vector<db::DataSet*> pendentes;
    // An eye record in edit takes precedence over the page on screen: only it is offered for
    // cancelling, and the attendance or appointment edits stay as they are until the next Escape.
    if (d_->CPSOFTALMO->active() && editando(*d_->CPSOFTALMO))
        pendentes = {d_->CPSOFTALMO};
    else if (d_->PageControl5->currentWidget() == d_->TabSheet12)
        pendentes = {dados_.CPS1, d_->CPSAMEV};
    else if (d_->PageControl5->currentWidget() == d_->TabSheet13)
        pendentes = {dados_.Marcacao};
    // The lists above name candidates; only those really in edit or insert stay. On a page with no
    // candidates the list is empty and the method ends without a question.
    std::erase_if(pendentes, [](const db::DataSet* ds) { return !editando(*ds); });
    // The edit that entering a text editor opened, with nothing typed since, is only given
    // back: there is nothing of the user's to ask about.
    db::DataSet& cps1 = *dados_.CPS1;
    // The order of the tests matters: intocada comes last because it writes the boxes into the
    // row. An inserted row is left out, since dropping it would lose a whole new record, and an
    // empty snapshot means there is nothing to compare with.
    if (std::find(pendentes.begin(), pendentes.end(), &cps1) != pendentes.end() && cps1.state() == db::State::Edit &&
        !d_->LinhaAoEntrar.isEmpty() && WS_UNIDADE::intocada(cps1, d_->LinhaAoEntrar)) {
        cps1.cancel();
        std::erase(pendentes, &cps1);
    }
    // The snapshot is dropped whatever happens next. If the user answers No and the row stays in
    // edit, a later Escape finds no snapshot and asks again, until one is taken anew.
    d_->LinhaAoEntrar.clear();
    if (pendentes.empty())
        return;
    // Keeping what was typed is the answer Enter gives.
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning,
                          ui::Button::No))
        return;
    // One answer covers the whole list, so the attendance and its CPSAMEV row are dropped
    // together.
    for (db::DataSet* ds : pendentes)
        ds->cancel();
}

// ---------------------------------------------------------------- going to an attendance

void TCad_CPSMed::carregaAtendimento(int codigocps)
{
    db::DataSet& cps1 = *dados_.CPS1;
    // When the code does not exist the set is left empty, and this method reports nothing.
    // BotaoCodigoClick tests isEmpty after each call for that reason.
    dados_.PosicionaNaChave(cps1, codigocps);
}

void TCad_CPSMed::BotaoCodigoClick()
{
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    // Cancelling the prompt gives no value and confirming it blank gives an empty text. Both leave
    // the current attendance untouched.
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    // The flag tells a typed 0 from a text that is not a number, since toInt gives 0 for both. A
    // number too large for an int is refused here as well.
    bool numero = false;
    const int codigo = resposta->trimmed().toInt(&numero);
    if (!numero) {
        ui::Dialogs::warning(QStringLiteral("\"%1\" não é um código de atendimento válido.").arg(resposta->trimmed()));
        return;
    }
    db::DataSet& cps1 = *dados_.CPS1;
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    // A code of zero or less loads nothing but still runs the rest of the method, so typing 0
    // refreshes the attendance already on screen.
    if (codigo > 0) {
        carregaAtendimento(codigo);
        if (cps1.isEmpty()) {
            ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
            // GEN_ID with a step of 0 reads the generator without advancing it. Generators are not
            // rolled back with a transaction, so that number may have no row: with the generator
            // at 500 and the last saved attendance at 498, 500 comes back empty and the MAX query
            // then finds 498.
            carregaAtendimento(db::scalar(banco, QStringLiteral("SELECT GEN_ID(GEN_CPS1, 0) FROM RDB$DATABASE"), {}, tr).toInt());
            if (cps1.isEmpty())
                carregaAtendimento(db::scalar(banco, QStringLiteral("SELECT MAX(CODIGOCPS) FROM CPS1"), {}, tr).toInt());
        }
    }
    // The patient follows the attendance. The registry set is closed before its parameter changes
    // and opened after, because the parameter takes effect when the query runs.
    if (cps1.active() && !cps1.isEmpty()) {
        dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
        d_->RegistroPaciente->close();
        d_->RegistroPaciente->param(QStringLiteral("CODIGOPAC")).setValue(cps1.field(QStringLiteral("CODIGOPAC")).value());
        d_->RegistroPaciente->open();
    }
    AtualizaAtend();

    QWidget* pagina = PaginaRegistro();
    // Only the sets behind the visible exam sub-tab are reloaded. On the request tab the lab
    // reports are closed and left closed, while CPS6 is read again.
    if (pagina && pagina == d_->AbaExames) {
        QWidget* sub = d_->PageControl4->currentWidget();
        if (sub == d_->TabSheet24) {
            d_->LAUDOSLAB->close();
            d_->LAUDOSLAB->open();
        } else if (sub == d_->tsSolicitacao) {
            d_->LAUDOSLAB->close();
            dados_.CPS6->close();
            dados_.CPS6->open();
        }
    }
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // Hooks are callables that may be unset, so each is tested before it is called. The image bank
    // key is the word paciente followed by the code: patient 123 gives paciente123.
    if (pagina && pagina == d_->TabPacientes && d_->PageControl7->currentWidget() == d_->TabImagensPaciente && g.AbreBancoImagens &&
        d_->RegistroPaciente->active())
        g.AbreBancoImagens(d_->BancoImagens1,
                           QStringLiteral("paciente") + d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asString());
    if (g.PaginaRegistroMudou && pagina && (pagina == d_->TabOnco || pagina == d_->AbaExames))
        g.PaginaRegistroMudou(*this, pagina);
    // The attendance is read again at the very end, after the dependent sets and the hooks have
    // run.
    cps1.close();
    cps1.open();
    update();
}

// ---------------------------------------------------------------- audit

QString TCad_CPSMed::nomeUsuario(const QVariant& codigo)
{
    // A null or blank user code gives an empty name without a trip to the database, which lets the
    // audit text pass in fields that were never filled.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return {};
    return db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                      {{QStringLiteral("CODIGO"), codigo.toInt()}}, dados_.conexoes().TransFatura)
        .toString();
}

void TCad_CPSMed::BotaoAuditoriaClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    // Both stay null when there is no attendance or no matching patient row. nomeUsuario and
    // dataHora turn null into an empty text, so the audit lines still appear, with labels only.
    QVariant user2, data2;
    if (cps1.active() && !cps1.isEmpty()) {
        db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        st.setSql(QStringLiteral("SELECT USER2, DATA2 FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"));
        st.param(QStringLiteral("CODIGOPAC")).setValue(cps1.field(QStringLiteral("CODIGOPAC")).value());
        st.execute();
        if (st.next()) {
            user2 = st.value(0);
            data2 = st.value(1);
        }
        st.close();
    }
    db::DataSet& marc = *dados_.Marcacao;
    const bool temMarcacao = marc.active() && !marc.isEmpty();
    const bool temLista = d_->ListaPaciente->active() && !d_->ListaPaciente->isEmpty();
    const QVariant inicio = temLista ? d_->ListaPaciente->field(QStringLiteral("DATAHORAMED1")).value() : QVariant();
    const QVariant fim = temLista ? d_->ListaPaciente->field(QStringLiteral("DATAHORAMED2")).value() : QVariant();
    QStringList linhas = {
        QStringLiteral("Responsável pe;a Últ Alteração do Paciente: ") + nomeUsuario(user2),
        QStringLiteral("Data da Alteração: ") + dataHora(data2),
        QStringLiteral("Responsável pela Marcação: ") +
            (temMarcacao ? nomeUsuario(marc.field(QStringLiteral("CODIGO")).value()) : QString()),
        QStringLiteral("Data da Alteração: ") + (temMarcacao ? dataHora(marc.field(QStringLiteral("DATA2")).value()) : QString()),
        QStringLiteral("Responsável pela Últ Alteração na Conta: ") +
            (cps1.active() && !cps1.isEmpty() ? nomeUsuario(cps1.field(QStringLiteral("A_CODIGO1")).value()) : QString()),
        QStringLiteral("Horário do inicio do atendimento pelo profissional: ") + dataHora(inicio),
        QStringLiteral("Horário da conclusão do atendimento pelo profissional: ") + dataHora(fim),
    };
    if (!inicio.isNull() && inicio.toDateTime().isValid()) {
        // An attendance without a valid end is measured up to now: started at 09:00:00 and looked
        // at when it is 09:47:10, it shows 00:47:10. Without a valid start this line is left out
        // altogether.
        const QDateTime ate = !fim.isNull() && fim.toDateTime().isValid() ? fim.toDateTime() : QDateTime::currentDateTime();
        linhas << QStringLiteral("Tempo Total no consultório: ") + duracao(inicio.toDateTime().secsTo(ate));
    }
    ui::Dialogs::information(linhas.join(QLatin1Char('\r')));
}

// ---------------------------------------------------------------- periodic refresh

bool TCad_CPSMed::mesaAtiva() const
{
    // The desk counts as active only as the active child of its MDI area and with the main window
    // not minimised. Outside an MDI area the answer is false, and the periodic refresh then does
    // nothing.
    QMdiSubWindow* j = janela();
    if (!j || !j->mdiArea())
        return false;
    return j->mdiArea()->activeSubWindow() == j && !window()->isMinimized();
}

void TCad_CPSMed::AtualizaTempoTimer()
{
    // The timer is stopped so that a slow reload cannot be overtaken by the next tick. The guard
    // below starts it again on every way out, exceptions included, so the full interval counts
    // from the end of this run.
    d_->AtualizaTempo->stop();
    struct Religa {
        QTimer* t;
        ~Religa() { t->start(); }
    } religa{d_->AtualizaTempo};
    if (!mesaAtiva() || d_->PageControl5->currentWidget() != d_->TabSheet13)
        return;
    if (d_->PageControl11->currentWidget() == d_->TabPacientesMarcados) {
        db::DataSet& marc = *dados_.Marcacao;
        // A row being edited or inserted must not be reloaded from under the user. The list waits
        // for a later tick that finds it browsing.
        if (marc.state() != db::State::Browse)
            return;
        // The key is read before the close, because afterwards there is no current row to read it
        // from. A list with no rows gives null and skips the locate.
        const QVariant numero = marc.isEmpty() ? QVariant() : marc.field(QStringLiteral("NUMERO")).value();
        // Keeps the bound grid from following the close, the open and the search. Every
        // disableControls needs its enableControls, hence the catch that restores the controls
        // before passing the error on.
        marc.disableControls();
        try {
            marc.close();
            marc.open();
            if (!numero.isNull())
                marc.locate(QStringLiteral("NUMERO"), numero);
        } catch (...) {
            marc.enableControls();
            throw;
        }
        marc.enableControls();
        update();
    } else if (d_->PageControl11->currentWidget() == d_->pagListapaciente) {
        const QVariant codigo =
            d_->ListaPaciente->active() && !d_->ListaPaciente->isEmpty() ? d_->ListaPaciente->field(QStringLiteral("CODIGOCPS")).value() : QVariant();
        d_->ListaPaciente->close();
        d_->ListaPaciente->open();
        if (!codigo.isNull())
            d_->ListaPaciente->locate(QStringLiteral("CODIGOCPS"), codigo);
    }
}

// ---------------------------------------------------------------- values of the attendance

void TCad_CPSMed::DBEdit77Exit()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Leaving the box while merely browsing must not write to the row. During an edit the height
    // is put into centimetres first, so this also happens where IMC is a calculated field and the
    // method stops short of writing it.
    if (!WS_UNIDADE::editando(cps1))
        return;
    // Where the attendance rules compute the index from height and weight, it is there
    // already.
    db::Field& altura = cps1.field(QStringLiteral("ALTURA"));
    // A height typed in metres is kept in the centimetres the box takes.
    if (!altura.isNull() && atendimento::AlturaEmCentimetros(altura.asFloat()) != altura.asFloat())
        altura.setValue(atendimento::AlturaEmCentimetros(altura.asFloat()));
    db::Field& imc = cps1.field(QStringLiteral("IMC"));
    if (imc.kind() == db::FieldKind::Calculated)
        return;
    const db::Field& peso = cps1.field(QStringLiteral("PESO"));
    // A height of zero gives no index (it would divide by zero).
    const QVariant indice = atendimento::IndiceMassaCorporal(peso.isNull() ? QVariant() : QVariant(peso.asFloat()),
                                                             altura.isNull() ? QVariant() : QVariant(altura.asFloat()));
    if (!indice.isNull())
        imc.setValue(indice);
}

void TCad_CPSMed::DBEdit2DblClick()
{
    db::DataSet& itens = *dados_.CPS2;
    util::Currency total;
    if (itens.active()) {
        // The walk moves the current row to the end, so the place is marked first and restored
        // after. The sum is kept in Currency, which adds cents exactly: 150,00 and 80,50 give
        // 230,50. It becomes a double only when stored.
        const db::Bookmark marca = itens.bookmark();
        itens.disableControls();
        for (itens.first(); !itens.eof(); itens.next())
            total = total + itens.field(QStringLiteral("VALOR")).asCurrency();
        if (itens.bookmarkValid(marca))
            itens.gotoBookmark(marca);
        itens.enableControls();
    }
    db::DataSet& cps1 = *dados_.CPS1;
    // A row already in edit or insert is used as it is. The post below then also saves whatever
    // else was pending in that row, and with CPS2 closed the total stored is zero.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    cps1.field(QStringLiteral("VALORTOTAL")).setValue(total.toDouble());
    cps1.post();
}

void TCad_CPSMed::k()
{
    // Deletes the current item of the sub-tab on screen, CPS2 on tsHonorarios and CPS3 on
    // tsMatMed. No confirmation is asked here, and a closed or empty set is left alone.
    if (!ExistePagina(d_->TelaConsumo))
        return;
    if (d_->PageControl2->currentWidget() == d_->tsHonorarios) {
        if (dados_.CPS2->active() && !dados_.CPS2->isEmpty())
            dados_.CPS2->remove();
    } else if (d_->PageControl2->currentWidget() == d_->tsMatMed) {
        if (dados_.CPS3->active() && !dados_.CPS3->isEmpty())
            dados_.CPS3->remove();
    }
}

void TCad_CPSMed::colunaProcedimento(QAction* item, int coluna)
{
    // The grid asks whether to hide a column while the menu item says whether to show it, hence
    // the negation.
    d_->GridProcedimento->setColumnHidden(coluna, !item->isChecked());
}

// The numbers in these four handlers are column positions in GridProcedimento, so a change in the
// grid's column order has to be carried over here.
void TCad_CPSMed::DatadoInicio1Click() { colunaProcedimento(d_->DatadoInicio1, 0); }
void TCad_CPSMed::HoradoInicio1Click() { colunaProcedimento(d_->HoradoInicio1, 1); }
void TCad_CPSMed::ermino1Click() { colunaProcedimento(d_->ermino1, 2); }
void TCad_CPSMed::HoradoTermino1Click() { colunaProcedimento(d_->HoradoTermino1, 3); }

// ---------------------------------------------------------------- patient registry

void TCad_CPSMed::SpeedButton2Click()
{
    const auto& abre = Ganchos_CPSMed().AbreCadastroPaciente;
    if (!abre)
        return;
    if (!VerificaAcesso(QStringLiteral("Pacientes"), 0, 0, -1, QStringLiteral("F"))) {
        ui::Dialogs::information(QStringLiteral("Usuário sem acesso a este programa."));
        return;
    }
    GanchosCPSMed::PedidoCadastro pedido;
    pedido.incluir = true;
    // The window the registry gives the screen back to: this desk's child window.
    pedido.voltar = QStringLiteral("Cad_CPSMed");
    db::DataSet& marc = *dados_.Marcacao;
    if (marc.active() && !marc.isEmpty()) {
        QString nome = marc.field(QStringLiteral("PACIENTE")).asString();
        // Trailing blanks are cut before the name is handed over. A name made only of blanks ends
        // up empty, and then neither name nor CONVENIO is sent and the registry opens for a new
        // patient with nothing filled in.
        while (nome.endsWith(QLatin1Char(' ')))
            nome.chop(1);
        if (!nome.isEmpty()) {
            pedido.nome = nome;
            pedido.convenio = marc.field(QStringLiteral("CONVENIO")).asInteger();
        }
    }
    abre(pedido);
    Fecha();
}

void TCad_CPSMed::AlterarFichadoPaciente1Click()
{
    const auto& abre = Ganchos_CPSMed().AbreCadastroPaciente;
    if (!abre)
        return;
    db::DataSet& marc = *dados_.Marcacao;
    // Zero stands for having no appointment to work with, and an appointment whose code is 0 is
    // treated alike. Only a real code passes on to the access check and the registry.
    const int paciente = marc.active() && !marc.isEmpty() ? marc.field(QStringLiteral("CODIGOPAC")).asInteger() : 0;
    if (paciente == 0) {
        ui::Dialogs::error(QStringLiteral("Registro sem Codigo do Paciente"));
        return;
    }
    if (!VerificaAcesso(QStringLiteral("Pacientes"), 0, 0, -1, QStringLiteral("F"))) {
        ui::Dialogs::information(QStringLiteral("Usuário sem acesso a este programa."));
        return;
    }
    GanchosCPSMed::PedidoCadastro pedido;
    pedido.incluir = false;
    pedido.voltar = QStringLiteral("Cad_CPSMed");
    pedido.codigopac = paciente;
    // The registry is opened before the desk closes itself, and voltar carries the name it needs
    // to bring the desk back.
    abre(pedido);
    Fecha();
}

// ---------------------------------------------------------------- appointment pickers

void TCad_CPSMed::SpeedButton13Click()
{
    // The picker is one shared window, created at its first use and kept. Its label is therefore
    // set again on each call, as another button may have left its own text there.
    if (!Consulta)
        CriaConsulta();
    db::DataSet& marc = *dados_.Marcacao;
    Consulta->Label3->setText(QStringLiteral("Pacientes"));
    // The row enters edit before the picker opens and stays in edit if nothing is chosen.
    // SpeedButton17Click does it the other way round and opens the edit only after a choice. A row
    // already in edit or insert is not reopened.
    if (marc.state() == db::State::Browse)
        marc.edit();
    if (int(Consulta->ShowPaciente()) == 1)
        marc.field(QStringLiteral("CODIGOPAC")).setValue(qint64(Consulta->CodigoPacNo()));
}

void TCad_CPSMed::SpeedButton17Click()
{
    if (!Consulta)
        CriaConsulta();
    db::DataSet& marc = *dados_.Marcacao;
    Consulta->Label3->setText(QStringLiteral("Convênio"));
    if (Consulta->ShowConvenio() == 1) {
        if (marc.state() == db::State::Browse)
            marc.edit();
        marc.field(QStringLiteral("CONVENIO")).setValue(Consulta->CodigoConv());
    }
}

void TCad_CPSMed::SpeedButton16Click()
{
    db::DataSet& marc = *dados_.Marcacao;
    const QVariant convenio = marc.field(QStringLiteral("CONVENIO")).value();
    // The insurance set is moved to the appointment's own CONVENIO before the picker opens, and
    // only if it stands on another row.
    if (dados_.Convenio->active() && dados_.Convenio->field(QStringLiteral("CONVENIO")).value() != convenio)
        dados_.Convenio->locate(QStringLiteral("CONVENIO"), convenio);
    if (!ConsultaProc)
        CriaConsultaProc();
    const QString codigo = marc.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    // The code already in the appointment is handed over before the picker is shown, since
    // ShowModalParts does not return until the user is done.
    ConsultaProc->TeclaInicial = codigo;
    if (marc.state() == db::State::Browse)
        marc.edit();
    if (ConsultaProc->ShowModalParts() == 1)
        marc.field(QStringLiteral("CODIGOAMB")).setValue(ConsultaProc->CodigoAMB());
}

void TCad_CPSMed::DataSourceStateChange()
{
    db::DataSet& marc = *dados_.Marcacao;
    // Only the passage into Insert counts. Browse to Insert gives true; a further state notice
    // while still inserting gives false, so values the user has changed are not overwritten with
    // the defaults.
    const bool entrouInclusao = marc.state() == db::State::Insert && !d_->marcacaoIncluindo_;
    // Updated before the early return below, so the remembered state stays right even when the
    // defaults are skipped.
    d_->marcacaoIncluindo_ = marc.state() == db::State::Insert;
    if (!entrouInclusao || dados_.VemPrescricao)
        return;
    // A new appointment starts with the professional chosen on the desk and the day marked in the
    // calendar, stored as midnight of that day.
    marc.field(QStringLiteral("A_MEDICOS")).setValue(d_->w_Medicos->currentData());
    marc.field(QStringLiteral("DATA")).setValue(QDateTime(d_->w_Data->selectedDate(), QTime(0, 0)));
}

// ---------------------------------------------------------------- record tabs

void TCad_CPSMed::PageControl1DrawTab(QPainter& painter, int indice, const QRect& area, bool ativa)
{
    DesenhaAbaColorida(painter, area, d_->PageControl1->tabText(indice), ativa, indice == d_->FHoverIndex, dados_.CorTitulo,
                       dados_.CorDBGridTit);
}

void TCad_CPSMed::PageControl1MouseMove(int indice)
{
    // Mouse moves arrive in great numbers, so the tab bar is repainted only when the pointer
    // passes to another tab.
    if (indice != d_->FHoverIndex) {
        d_->FHoverIndex = indice;
        d_->AbasProntuario->update();
    }
}

void TCad_CPSMed::PageControl1MouseLeave()
{
    // No tab has index -1, so this removes the highlight and repaints only if one was showing.
    PageControl1MouseMove(-1);
}

void TCad_CPSMed::CheckBox6Click()
{
    d_->PanelCalendario->setVisible(!d_->CheckBox6->isChecked());
}

void TCad_CPSMed::ImprimeTermo(const QString& titulo, int indice)
{
    // With no print hook set, the command ends silently.
    if (const auto& imprime = Ganchos_CPSMed().ImprimeTermo)
        imprime(TiraAtalho(titulo), indice);
}
