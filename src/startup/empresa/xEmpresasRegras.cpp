// The company form's behaviour: activation, the edit cycle of the record, the tabs and
// the field helpers (logo, colours, municipality, professional), the parameter tab.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "core/catalogo/xCatalogoParametros.h"
#include "data/configuracao/xEditorParametros.h"
#include "startup/empresa/xBancoImagensVazio.h"
#include "data/consulta/pickers/xCaixaCor.h"
#include "data/xCoresEmpresa.h"
#include "startup/empresa/xEmpresas.h"
#include "core/xAjudaOnline.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "platform/net/Url.h"

namespace {

// The values are compared with currentIndex() of PageControl1, so their order must be the order of
// its tabs. Moving or inserting a tab means changing this list too.
enum Pagina { PaginaEmpresa, PaginaParametros, PaginaImagens, PaginaArquivo };
// The same kind of index for PageControl2; SubContabil is the one that decides when Atividades is
// open.
enum SubPagina { SubBasico, SubInternet, SubContabil, SubMensagens };

// Used by CEPClick when the ini file names no page or only blanks.
const QString kPaginaCEPPadrao = QStringLiteral("https://buscacepinter.correios.com.br/app/endereco/index.php");

// Insert counts as editing as well, so callers can ask one question whichever way the record
// became changeable.
bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// A stored report colour: its number when the text holds one.
std::optional<qint32> corGuardada(const db::Field& f)
{
    // " 255 " gives 255. An empty text or a colour name fails the conversion, and the empty result
    // makes the callers leave their colour box as it is.
    bool ok = false;
    const qint64 n = f.asString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // CORRELATORIO and CORRELATORIO1 are declared with 8 characters, so the largest number they
    // can hold, 99999999, fits in 32 bits.
    return qint32(n);
}

}  // namespace

// ---------------------------------------------------------------- activation and rights

void TEmpresa::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives both when the window gains and when it loses the focus;
    // isActiveWindow() keeps only the first case.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TEmpresa::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the window and activating it can both lead here for one opening, so FormActivate has
    // to bear being run twice in a row.
    FormActivate();
}

// Rereads the company and the street types each time the form comes to the front, so changes made
// elsewhere show up. The dataset must be open before AtualizaBotoes, which reads its state, and
// before the colour boxes, which are filled from its fields.
void TEmpresa::FormActivate()
{
    if (editando(*Cadastro))
        return;   // coming back to a record being edited keeps the edit
    Cadastro->close();
    Cadastro->open();
    TISS11->close();
    TISS11->open();
    AtualizaBotoes();
    if (const auto cor = corGuardada(Cadastro->field(QStringLiteral("CORRELATORIO"))))
        ColorBox1->defineCor(*cor);
    if (const auto cor = corGuardada(Cadastro->field(QStringLiteral("CORRELATORIO1"))))
        ColorBox2->defineCor(*cor);
}

// Answers for the logged user from the rights row that is current in Acesso. Without Dados, or
// without an open, non-empty row for that same user, the answer is no.
bool TEmpresa::TemDireitoDeAlterar() const
{
    if (!Dados)
        return false;
    // User 1 may change the record whatever the rights table holds.
    if (Dados->UsuarioLogado() == 1)
        return true;
    db::DataSet* acesso = Dados->Acesso;
    // The rights row the menu's check left current, when it is the logged user's.
    return acesso && acesso->active() && !acesso->isEmpty() &&
           acesso->field(QStringLiteral("OPERADOR")).asInteger() == Dados->UsuarioLogado() &&
           acesso->field(QStringLiteral("ALTERAR")).asString() == QLatin1String("S");
}

// Adds the state to the right: while the record is being edited, or the dataset is closed, this is
// false even for a user who has the right. beforeEdit asks TemDireitoDeAlterar directly.
bool TEmpresa::PodeAlterar() const
{
    return Cadastro->state() == db::State::Browse && TemDireitoDeAlterar();
}

// Derives all five buttons from the state alone. With the dataset closed all are off; in Browse
// the two movement buttons are on and BtnAlterar depends on the right; in an edit only BtnGravar
// and BtnCancelar are on.
void TEmpresa::AtualizaBotoes()
{
    const bool edicao = editando(*Cadastro);
    BtnAlterar->setEnabled(PodeAlterar());
    BtnGravar->setEnabled(edicao);
    BtnCancelar->setEnabled(edicao);
    BtnAnterior->setEnabled(Cadastro->state() == db::State::Browse);
    BtnProximo->setEnabled(Cadastro->state() == db::State::Browse);
}

// ---------------------------------------------------------------- the record's edit cycle

void TEmpresa::AlterarClick()
{
    // The enabled flag carries the last result of PodeAlterar, so a call made while the button is
    // off does nothing.
    if (!BtnAlterar->isEnabled())
        return;
    Cadastro->edit();
}

// Lets the logo and colour helpers join an edit already under way instead of starting another.
// When it does start one, beforeEdit checks the right first.
void TEmpresa::entraEmEdicao()
{
    if (!editando(*Cadastro))
        Cadastro->edit();
}

// Saves in a fixed order: the colour boxes are copied into the record, post() runs the CNPJ check
// and then the commit and reread of aposGravarEmpresa, and only then is the system's own company
// list reopened, so that it finds the committed row.
void TEmpresa::GravarClick()
{
    if (!editando(*Cadastro))
        return;
    // The number is stored as decimal text, 255 as "255", which is the form corGuardada reads
    // back.
    if (ColorBox1->cor() > 0)
        Cadastro->field(QStringLiteral("CORRELATORIO")).setValue(QString::number(ColorBox1->cor()));
    if (ColorBox2->cor() > 0)
        Cadastro->field(QStringLiteral("CORRELATORIO1")).setValue(QString::number(ColorBox2->cor()));
    Cadastro->post();
    reabreEmpresasDoSistema();
}

// Refreshes the company dataset held by Dados, which is separate from this form's Cadastro, and
// returns its cursor to the company it stood on. If it was closed it ends up open, with no row to
// look for.
void TEmpresa::reabreEmpresasDoSistema()
{
    if (!Dados || !Dados->Empresas)
        return;
    const QVariant atual =
        Dados->Empresas->active() && !Dados->Empresas->isEmpty() ? Dados->Empresas->field(QStringLiteral("CODIGO")).value()
                                                                 : QVariant();
    Dados->Empresas->close();
    Dados->Empresas->open();
    if (atual.isValid() && !atual.isNull())
        Dados->Empresas->locate(QStringLiteral("CODIGO"), atual);
}

void TEmpresa::CancelarClick()
{
    if (!editando(*Cadastro))
        return;
    Cadastro->cancel();
    // cancel() brings back the stored fields but not the colour boxes, which are filled by hand,
    // so they are set again from the restored values.
    if (const auto cor = corGuardada(Cadastro->field(QStringLiteral("CORRELATORIO"))))
        ColorBox1->defineCor(*cor);
    if (const auto cor = corGuardada(Cadastro->field(QStringLiteral("CORRELATORIO1"))))
        ColorBox2->defineCor(*cor);
}

void TEmpresa::AnteriorClick()
{
    // Moving is limited to Browse, so a step to another company can't interfere with a pending
    // edit.
    if (Cadastro->state() == db::State::Browse)
        Cadastro->prior();
}

void TEmpresa::ProximoClick()
{
    if (Cadastro->state() == db::State::Browse)
        Cadastro->next();
}

void TEmpresa::AjudaClick()
{
    AbreAjudaOnline(1);
}

void TEmpresa::ImagemClick()
{
    PageControl1->setCurrentWidget(TabImagens);
}

// Opens the postal code page in the system's browser, taking the address from the ini file when
// there is one. An address that net::isWebAddress rejects is ignored without a message.
void TEmpresa::CEPClick()
{
    QString pagina = IniConfig ? IniConfig->readString(QStringLiteral("empresa"), QStringLiteral("paginacep")) : QString();
    if (pagina.trimmed().isEmpty())
        pagina = kPaginaCEPPadrao;
    const QUrl url(pagina.trimmed());
    if (net::isWebAddress(url))
        QDesktopServices::openUrl(url);
}

// Builds the key handed to BancoImagens: code 3 gives "empresa3", while code 1, or no current
// company (counted as 0), gives plain "empresa".
QString TEmpresa::TipoImagens() const
{
    const int codigo = Cadastro->active() && !Cadastro->isEmpty()
                           ? Cadastro->field(QStringLiteral("CODIGO")).asInteger()
                           : 0;
    return codigo <= 1 ? QStringLiteral("empresa") : QStringLiteral("empresa") + QString::number(codigo);
}

// ---------------------------------------------------------------- tabs

void TEmpresa::PageControl1Change()
{
    const int pagina = PageControl1->currentIndex();
    // currentIndex() tells only the new page, so the page being left is remembered in
    // paginaAnterior_. The comparison has to come before that member is overwritten.
    if (paginaAnterior_ == PaginaParametros && pagina != PaginaParametros)
        Parametros->FechaLista();
    paginaAnterior_ = pagina;
    PageControl1->tabBar()->update();

    // This page and the next return early, and so skip the disconnection further down.
    if (pagina == PaginaImagens) {
        BancoImagens->AbreImagens(TipoImagens());
        return;
    }
    if (pagina == PaginaArquivo) {
        BancoDocumentos->FocaLista();
        return;
    }
    // The images database stays attached only while its tabs are shown.
    if (SGBD && SGBD->Imagens && SGBD->Imagens->connected())
        SGBD->Imagens->disconnect();
    // The list is opened on demand, and only when Config isn't active already.
    if (pagina == PaginaParametros && !Parametros->Config->active())
        Parametros->AbreLista();
}

void TEmpresa::PageControl2Change()
{
    const int pagina = PageControl2->currentIndex();
    // Atividades is open only while its sub-tab is shown: it is closed here on leaving and opened
    // below on entering.
    if (subPaginaAnterior_ == SubContabil && pagina != SubContabil)
        Atividades->close();
    subPaginaAnterior_ = pagina;
    PageControl2->tabBar()->update();
    // Without a database assigned to the dataset no opening is tried, and the grid simply stays
    // empty.
    if (pagina == SubContabil && !Atividades->active() && Atividades->database())
        Atividades->open();
}

// ---------------------------------------------------------------- field helpers

void TEmpresa::LogoDblClick()
{
    // The file is chosen before the edit starts, so giving up in the dialog leaves the record in
    // the state it was in.
    QFileDialog dialogo(this, QString(), QString(), QStringLiteral("Bitmaps (*.BMP *.bmp)"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    if (ui::Modal::exec(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    entraEmEdicao();
    DBImage1->loadFromFile(dialogo.selectedFiles().constFirst());
}

void TEmpresa::CopiarImagem()
{
    if (!DBImage1->picture().isNull())
        QApplication::clipboard()->setImage(DBImage1->picture());
}

void TEmpresa::RecortarImagem()
{
    if (DBImage1->picture().isNull())
        return;
    // The picture goes to the clipboard before it is cleared; in the opposite order there would be
    // nothing left to paste.
    QApplication::clipboard()->setImage(DBImage1->picture());
    entraEmEdicao();
    DBImage1->clearPicture();
}

void TEmpresa::ColarImagem()
{
    // image() returns a null image when the clipboard holds something else; the function then
    // leaves before starting an edit.
    const QImage imagem = QApplication::clipboard()->image();
    if (imagem.isNull())
        return;
    entraEmEdicao();
    DBImage1->setPicture(imagem, "PNG");
}

// Serves the four grid colour columns, with coluna naming the field. The dialog starts at the
// stored colour, or at black when the text can't be read as one.
void TEmpresa::CorGradeDblClick(const QString& coluna)
{
    db::Field& campo = Cadastro->field(coluna);
    QColorDialog dialogo(TextoParaCor(campo.asString()).value_or(QColor(Qt::black)), this);
    if (ui::Modal::exec(dialogo) != QDialog::Accepted)
        return;
    const QColor escolhida = dialogo.selectedColor().isValid() ? dialogo.selectedColor() : dialogo.currentColor();
    entraEmEdicao();
    // Sets the stored text directly. The field's onSetText isn't the way in here, because it
    // expects the Portuguese caption.
    campo.setValue(TextoDaCorGrade(escolhida));
}

void TEmpresa::CidadeIBGEKey()
{
    // Unlike the logo and the colours, the municipality search doesn't start an edit; it works
    // only within one.
    if (!editando(*Cadastro))
        return;
    if (!Consulta)
        CriaConsulta();
    if (Consulta->ShowLocalizarIBGEMun() != 1)
        return;
    const QString municipio = Consulta->LocalizarIBGEMun();
    if (!municipio.isEmpty())
        Cadastro->field(QStringLiteral("CIDADEIBGE")).setValue(municipio);
}

void TEmpresa::MedicoKey()
{
    if (!editando(*Cadastro))
        return;
    if (!ConsultaMedicos)
        CriaConsultaMedicos();
    db::Field& medico = Cadastro->field(QStringLiteral("A_MEDICO"));
    // Hands the picker the professional already recorded; 0, which is also what an empty field
    // would mean here, isn't passed on.
    if (medico.asInteger() != 0)
        ConsultaMedicos->setA_MEDICOS(QString::number(medico.asInteger()));
    if (ConsultaMedicos->Show() != 1)
        return;
    // toInt() gives 0 for empty or non-numeric text, so the test below keeps the recorded
    // professional in that case.
    const int escolhido = ConsultaMedicos->A_MEDICOS().toInt();
    if (escolhido > 0)
        medico.setValue(escolhido);
}

// Catches double clicks and keys on the watched controls before they handle them. Returning true
// consumes the event; whatever isn't matched goes on to the base class.
bool TEmpresa::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == BtnAjuda) {
            CancelarClick();
            return true;
        }
        if (watched == DBImage1) {
            LogoDblClick();
            return true;
        }
        if (watched == controle(QStringLiteral("TOKEN"))) {
            TokenDblClick();
            return true;
        }
        for (const char* c : {"CORTITULO", "CORDBGRIDTIT", "CORDBGRID", "CORSELECAO"})
            if (watched == controle(QString::fromLatin1(c))) {
                CorGradeDblClick(QString::fromLatin1(c));
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (watched == controle(QStringLiteral("CIDADEIBGE")) && tecla == Qt::Key_F1) {
            CidadeIBGEKey();
            return true;
        }
        // The edit state is part of the condition, so outside an edit F1 and Space still reach the
        // control. F1 on CIDADEIBGE is consumed either way, and CidadeIBGEKey makes the check
        // itself.
        if (watched == controle(QStringLiteral("A_MEDICO")) && (tecla == Qt::Key_F1 || tecla == Qt::Key_Space) &&
            editando(*Cadastro)) {
            MedicoKey();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Qt passes a key to the parent only when the focused child hasn't accepted it, which is why
// controls that use Enter themselves aren't affected.
void TEmpresa::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on as Tab does (memos keep their own Enter).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- parameter tab

namespace {

// A catalogue run from this form updates and removes rows only with the form's right.
TCatalogoParametros::Opcoes opcoesDoCatalogo(const TEmpresa& form)
{
    TCatalogoParametros::Opcoes opcoes;
    // The catalogue works on the same database and transaction as the company record, not on a
    // connection of its own.
    opcoes.banco = form.Cadastro->database();
    opcoes.transacao = form.Cadastro->transaction();
    // The right is asked for at the moment of each call, not when the options are built. The
    // lambdas hold a reference to the form, so the options must not outlive it.
    opcoes.podeAlterar = [&form] { return form.PodeAlterar(); };
    opcoes.podeExcluir = [&form] { return form.PodeAlterar(); };
    if (form.Cadastro->active() && !form.Cadastro->isEmpty())
        opcoes.ufEmpresa = form.Cadastro->field(QStringLiteral("UF")).asString();
    return opcoes;
}

}  // namespace

// Adds a single parameter through the same options as the full run of BitBtn1Click, so both follow
// the same rights.
bool TEmpresa::IncParametro(const QString& descricao, const QString& parametro, const QString& valor,
                            const QString& grupo)
{
    return TCatalogoParametros(opcoesDoCatalogo(*this)).IncParametro(descricao, parametro, valor, grupo);
}

// Runs the whole catalogue, then rebuilds the tree and rereads the parameter list so that both
// show the result before the message appears. The list is refreshed only if it is open.
void TEmpresa::BitBtn1Click()
{
    const TCatalogoParametros::Resultado resultado = TCatalogoParametros(opcoesDoCatalogo(*this)).Executa();
    MostraArvore();
    if (Parametros->Config->active())
        Parametros->Config->refresh();
    ui::Dialogs::information(TCatalogoParametros::MensagemResultado(resultado));
}

void TEmpresa::MostraArvore()
{
    Parametros->ReconstroiArvore();
}
