// Every window a menu item, a keyboard shortcut or a button of the main window opens (those
// of its lists that need no row picked among them), found by walking the main window's own
// actions and buttons (a new entry joins by itself), is
// looked at where it opens on a 1366x768 screen: it asks for no more room than the desk
// area, its commands are in sight without scrolling, the focus is on a control in sight,
// no control is wider than the area, its captions and its selected tabs read on their
// backgrounds, no group box is drawn below its size, no two controls side by side are
// drawn over each other, every input has a name a screen reader reads, and its grids
// and boxes show no column names, no amounts or dates out of their Brazilian forms and no
// time of day with the date times are kept on; and so on every page of its tabs.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "ProgramaInteiro.h"
#include "core/xImplantacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/testing/Arranjo.h"
#include "platform/ui/testing/ConfereJanela.h"
#include "platform/ui/testing/ValoresNaTela.h"

namespace janelastest {
namespace {

// Windows whose layout is being redone apart; they join the check once it is done.
const QSet<QString> kAindaEmArranjo = {};

// Windows whose arrangement (group boxes at their size, no control over another, every
// input named, the selected tab legible) is being mended apart: they join that check once
// it is done, and pass every other check meanwhile.
const QSet<QString> kArranjoEmObra = {
};

// Windows (or a window's page, "class / page") whose state while a new row is written is
// being mended apart: looked at as they open and browse meanwhile.
const QSet<QString> kInclusaoEmObra = {
};

// The captions of the buttons that carry out or leave a window's work.
bool comando(const QAbstractButton& b)
{
    static const QSet<QString> legendas = {
        "Incluir",  "Alterar", "Excluir",  "Gravar", "Salvar",  "Confirmar", "Cancelar", "Ok",
        "OK",       "Fechar",  "Sair",     "Imprimir", "Concluir", "Pesquisar", "Localizar", "Selecionar",
        "Aplicar",  "Voltar",  "Retornar", "Novo",   "Editar",  "Registrar", "Enviar",
    };
    if (qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b))
        return false;
    if (qobject_cast<const QDialogButtonBox*>(b.parentWidget()))
        return true;
    QString texto = b.text();
    texto.remove(QLatin1Char('&'));
    return legendas.contains(texto.trimmed());
}

QList<const QWidget*> comandosDe(const QWidget& janela)
{
    QList<const QWidget*> r;
    for (const QAbstractButton* b : janela.findChildren<QAbstractButton*>())
        if (comando(*b) && b->isVisibleTo(&janela))
            r << b;
    return r;
}

QStringList focoForaDeVista(const QWidget& janela)
{
    const QWidget* foco = QApplication::focusWidget();
    if (!foco || (foco != &janela && !janela.isAncestorOf(foco)))
        foco = janela.focusWidget();
    if (foco && foco->isVisible() && !uitest::aVista(*foco)) {
        return {QStringLiteral("foco fora de vista: %1 (%2)")
                    .arg(foco->objectName(), QString::fromLatin1(foco->metaObject()->className()))};
    }
    return {};
}

QString nomeDe(const QWidget& janela)
{
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(janela.metaObject()->className()), janela.windowTitle());
}

// The window as it shows now: it fits, its commands and its focus are in sight, and it
// shows no raw values.
QStringList confereUma(QWidget& janela)
{
    uitest::assentaLayouts();
    QStringList r = uitest::confereJanela(janela, comandosDe(janela));
    r << focoForaDeVista(janela);
    if (!kArranjoEmObra.contains(QString::fromLatin1(janela.metaObject()->className())))
        r << uitest::confereArranjo(janela);
    r << uitest::valoresCrus(janela, uitest::colunasDeDinheiro(janela));
    return r;
}

// What the walk found, window by window.
struct Achados {
    // The other pages of the window's tabs, each shown in turn, are looked at as the page
    // the window opens on.
    void conferePaginas(QWidget& janela, const QString& nome, const QString& origem)
    {
        for (QTabWidget* abas : janela.findChildren<QTabWidget*>()) {
            if (!abas->isVisibleTo(&janela))
                continue;
            const int atual = abas->currentIndex();
            for (int i = 0; i < abas->count(); ++i) {
                if (i == atual || !abas->isTabEnabled(i) || !abas->isTabVisible(i))
                    continue;
                abas->setCurrentIndex(i);
                for (const QString& l : confereUma(janela))
                    linhas << QStringLiteral("%1 / %2 [%3]: %4").arg(nome, abas->tabText(i), origem, l);
            }
            abas->setCurrentIndex(atual);
        }
    }

    QStringList linhas;
    int abertas = 0;
    // A window kept between uses is looked at where it first opened (a modal form is made
    // anew each time).
    QSet<const QWidget*> vistas;
    // Another look at every window as it opens (its layout is looked at all the same).
    std::function<void(QWidget&, const QString& origem)> tambem;

    void confere(QWidget& janela, const QString& origem, bool mantida = true)
    {
        ++abertas;
        if (mantida && vistas.contains(&janela))
            return;
        if (mantida)
            vistas << &janela;
        if (tambem)
            tambem(janela, origem);
        const QString nome = nomeDe(janela);
        if (kAindaEmArranjo.contains(QString::fromLatin1(janela.metaObject()->className())))
            return;
        for (const QString& l : confereUma(janela))
            linhas << QStringLiteral("%1 [%2]: %3").arg(nome, origem, l);
        conferePaginas(janela, nome, origem);
        if (mantida && !kInclusaoEmObra.contains(QString::fromLatin1(janela.metaObject()->className())))
            confereEstados(janela, nome, origem);
    }

    // The window in the states the user puts it in: each "Incluir" it shows pressed as a
    // click presses it, the window and its pages looked at while the new row is written,
    // then the row given up with "Cancelar" (or Escape).
    void confereEstados(QWidget& janela, const QString& nome, const QString& origem)
    {
        confereInclusao(janela, nome, origem);
        // And on every page of its tabs that has an "Incluir" of its own.
        for (QTabWidget* abas : janela.findChildren<QTabWidget*>()) {
            if (!abas->isVisibleTo(&janela))
                continue;
            const int atual = abas->currentIndex();
            for (int i = 0; i < abas->count(); ++i) {
                const QString pagina =
                    QStringLiteral("%1 / %2").arg(QString::fromLatin1(janela.metaObject()->className()), abas->tabText(i));
                if (i == atual || !abas->isTabEnabled(i) || !abas->isTabVisible(i) || kInclusaoEmObra.contains(pagina))
                    continue;
                abas->setCurrentIndex(i);
                QApplication::processEvents();
                confereInclusao(janela, QStringLiteral("%1 / %2").arg(nome, abas->tabText(i)), origem, abas->widget(i));
            }
            abas->setCurrentIndex(atual);
        }
    }

    // Each "Incluir" shown below `onde` (the whole window when null).
    void confereInclusao(QWidget& janela, const QString& nome, const QString& origem, QWidget* onde = nullptr)
    {
        QWidget& raiz = onde ? *onde : janela;
        QList<QPointer<QPushButton>> incluir;
        for (QPushButton* b : raiz.findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Incluir") && b->isVisibleTo(&janela))
                incluir << b;
        for (const QPointer<QPushButton>& b : incluir) {
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            if (!janela.isVisible())
                return;
            const QString estado = QStringLiteral("%1 incluindo (%2)").arg(nome, b->objectName());
            for (const QString& l : confereUma(janela))
                linhas << QStringLiteral("%1 [%2]: %3").arg(estado, origem, l);
            conferePaginas(janela, estado, origem);
            desiste(janela);
        }
    }

    static void desiste(QWidget& janela)
    {
        for (QPushButton* c : janela.findChildren<QPushButton*>())
            if (c->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Cancelar") && c->isVisible() &&
                c->isEnabled()) {
                QTest::mouseClick(c, Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
        if (QWidget* foco = janela.focusWidget())
            QTest::keyClick(foco, Qt::Key_Escape);
        QApplication::processEvents();
    }
};

// Every message box answered as closing it would answer it, every input cancelled, every
// modal form looked at where it opens and closed.
class Respostas : public ui::DialogPresenter, public ui::ModalRunner {
public:
    explicit Respostas(Achados& achados)
        : achados_(achados), caixas_(ui::Dialogs::setPresenter(this)), modais_(ui::Modal::setRunner(this))
    {
    }
    ~Respostas() override
    {
        ui::Dialogs::setPresenter(caixas_);
        ui::Modal::setRunner(modais_);
    }
    Respostas(const Respostas&) = delete;
    Respostas& operator=(const Respostas&) = delete;

    QString origem;

    ui::Button message(const ui::MessageRequest& pedido) override
    {
        for (ui::Button b : {ui::Button::Cancel, ui::Button::No, ui::Button::Ok})
            if (pedido.buttons.contains(b))
                return b;
        return pedido.buttons.isEmpty() ? ui::Button::Ok : pedido.buttons.last();
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }

    int exec(QDialog& form) override
    {
        form.show();
        achados_.confere(form, origem, false);
        form.done(QDialog::Rejected);
        return QDialog::Rejected;
    }

private:
    Achados& achados_;
    ui::DialogPresenter* caixas_;
    ui::ModalRunner* modais_;
};

// An entry of the main window that may open a window: its caption, what pressing it does,
// and whether it must open one (every menu item does, but those of kSemJanela).
struct Entrada {
    QString origem;
    std::function<void()> aciona;
    bool abreJanela = false;
};

// The menu items that change the main window itself.
const QSet<QString> kSemJanela = {
    QStringLiteral("&Exibir/Esconder Barra de Atalho"),
};

void juntaAcoes(const QList<QAction*>& acoes, QList<Entrada>& r)
{
    for (QAction* a : acoes) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (a->menu())
            juntaAcoes(a->menu()->actions(), r);
        else
            r << Entrada{a->text(), [a] { a->trigger(); }, !kSemJanela.contains(a->text())};
    }
}

// The buttons of the main window's lists that act on the row picked in the list: with none
// picked they refuse, or call the attendance the window has picked.
const QSet<QString> kPedemLinha = {
    QStringLiteral("ChamarPaciente"), QStringLiteral("SpeedButton1"),  QStringLiteral("SpeedButton32"),
    QStringLiteral("SpeedButton12"),  QStringLiteral("Button3"),
};

// The buttons above the lists and, page by page, those of the lists that need no row
// picked, each pressed with its page shown. The professional's image bank is a frame of
// its own, walked by its own tests.
void juntaBotoesDasListas(TPrincipal& p, QList<Entrada>& r)
{
    for (QPushButton* b : p.Panel4->findChildren<QPushButton*>())
        r << Entrada{QStringLiteral("botão %1").arg(b->text()), [b] { b->click(); }};
    QTabWidget* listas = p.PageCtlPrincipal;
    for (int i = 0; i < listas->count(); ++i) {
        QWidget* pagina = listas->widget(i);
        if (pagina == p.TabSheetImag || !listas->isTabVisible(i))
            continue;
        for (QPushButton* b : pagina->findChildren<QPushButton*>()) {
            if (kPedemLinha.contains(b->objectName()) || !b->isVisibleTo(pagina))
                continue;
            r << Entrada{QStringLiteral("lista %1: %2").arg(listas->tabText(i), b->text()), [listas, i, b] {
                             listas->setCurrentIndex(i);
                             if (b->isEnabled())
                                 b->click();
                         }};
        }
    }
}

// The menu bar's items, the window's own shortcut actions, the side panel's shortcuts, the
// top bar's buttons and the lists' buttons.
QList<Entrada> entradas(TPrincipal& p)
{
    QList<Entrada> r;
    juntaAcoes(p.menuBar()->actions(), r);
    // The window's own shortcuts act on the control in focus: they need not open a window.
    for (QAction* a : p.actions())
        r << Entrada{a->text(), [a] { a->trigger(); }};
    for (QFrame* painel : p.Atalhos()) {
        const QList<QToolButton*> botoes = painel->findChildren<QToolButton*>();
        if (!botoes.isEmpty())
            r << Entrada{QStringLiteral("atalho %1").arg(painel->objectName()), [b = botoes.first()] { b->click(); }};
    }
    for (QToolButton* b : p.PanelTopo->findChildren<QToolButton*>())
        if (b->isVisible())
            r << Entrada{QStringLiteral("botão %1").arg(b->objectName()), [b] { b->click(); }};
    juntaBotoesDasListas(p, r);
    return r;
}

class Janelas : public ProgramaInteiro {};

// Presses every entry of the main window, each window it opens looked at by `achados`
// and closed again.
void percorre(TPrincipal& principal, Achados& achados)
{
    const QList<Entrada> todas = entradas(principal);
    Respostas respostas(achados);
    for (const Entrada& e : todas) {
        respostas.origem = e.origem;
        // A desk kept between uses is shown again: what was not in sight before is new.
        QSet<QMdiSubWindow*> antes;
        for (QMdiSubWindow* s : principal.AreaMDI->subWindowList())
            if (s->isVisibleTo(principal.AreaMDI))
                antes << s;
        QSet<QWidget*> soltasAntes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                soltasAntes << w;
        const int abertas = achados.abertas;
        e.aciona();
        QApplication::processEvents();
        for (QMdiSubWindow* s : principal.AreaMDI->subWindowList())
            if (!antes.contains(s) && s->isVisibleTo(principal.AreaMDI) && s->widget())
                achados.confere(*s->widget(), e.origem);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !soltasAntes.contains(w) && !qobject_cast<QMenu*>(w))
                achados.confere(*w, e.origem);
        if (e.abreJanela && achados.abertas == abertas)
            achados.linhas << QStringLiteral("[%1]: não abriu janela").arg(e.origem);
        for (QMdiSubWindow* s : principal.AreaMDI->subWindowList())
            if (!antes.contains(s) && s->isVisibleTo(principal.AreaMDI)) {
                s->close();
                // A desk that keeps itself open on a question answered No is put away.
                s->hide();
            }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !soltasAntes.contains(w))
                w->close();
        QApplication::processEvents();
    }
}

TEST_F(Janelas, cadaJanelaDaJanelaPrincipalCabeELeSeNaTela)
{
    Achados achados;
    percorre(*Principal, achados);
    EXPECT_EQ(achados.linhas.join('\n'), QString());
}


// Lists that are rightly empty when their window opens on a new installation, and why.
const QSet<QString> kListasQuePodemFaltar = {
    // The plans of the health plan chosen in the same window.
    QStringLiteral("TCad_Pacientes 'Cadastro de Pacientes': w_Plano (ConvPlano)"),
    // What a search finds for the text typed into it.
    QStringLiteral("TBoletimCirurgico 'Boletim de Cirurgia e Anestesia':  (PesquisaMed)"),
    QStringLiteral("TBoletimCirurgico 'Boletim de Cirurgia e Anestesia':  (PesquisaMedicos)"),
    QStringLiteral("TAihpROC 'Procedimento/Cid Solicitado': DBLookupComboBox1 (PesquisaMed)"),
    // The surgery rows of the attendance the bulletin is made for.
    QStringLiteral("TBoletimCirurgico 'Boletim de Cirurgia e Anestesia':  (Inter2)"),
    // The treatments of the attendance the exams are asked for.
    QStringLiteral("TCad_NotaExame 'Exames de Intercorrência':  (Tratamentos)"),
};

// Lists that neither the schema nor a section of the set-up file fills yet: each is a
// list a user must choose from and finds empty. Filling one makes the check ask for its
// removal from here.
const QSet<QString> kAindaSemQuemPreencha = {
};

// Every list the window makes the user choose from, with what it is read from: its lookup
// boxes and the lookup fields of the datasets it shows.
QList<std::pair<QString, const db::DataSet*>> listasDeEscolha(const QWidget& janela)
{
    QList<std::pair<QString, const db::DataSet*>> r;
    for (const ui::DBLookupComboBox* c : janela.findChildren<ui::DBLookupComboBox*>())
        if (c->listSource() && c->listSource()->dataSet())
            r << std::pair{c->objectName(), c->listSource()->dataSet()};
    QSet<const db::DataSet*> vistos;
    for (const db::DataSource* fonte : janela.findChildren<db::DataSource*>()) {
        const db::DataSet* ds = fonte->dataSet();
        if (!ds || vistos.contains(ds))
            continue;
        vistos << ds;
        for (const auto& f : ds->fields())
            if (f->kind() == db::FieldKind::Lookup && f->lookupDataSet)
                r << std::pair{ds->objectName() + QLatin1Char('.') + f->fieldName(), f->lookupDataSet};
    }
    return r;
}

// A new installation set up from the example file, as its README says: every list a
// window of the workstation makes the user choose from holds something to choose.
class JanelasNaInstalacaoNova : public ProgramaInteiro {
protected:
    bool listasNacionais() const override { return true; }
    void preparaInstalacao() override
    {
        // The professional the first administrator is, whom the example's slots are for.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "ADMINISTRADOR"}, {"ATIVO", "S"}});
        QFile f(QStringLiteral(WS_SCHEMA_DIR "/../scripts/implantacao-exemplo.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const LeituraImplantacao l = LeArquivoImplantacao(QString::fromUtf8(f.readAll()));
        ASSERT_TRUE(l.erros.empty());
        for (const LinhaImplantacao& linha : l.linhas)
            for (const ResultadoImplantacao& x : ImplantaLinha(db(), &stockDb(), linha, QDate::currentDate(), &db()))
                ASSERT_NE(x.tipo, ResultadoImplantacao::Recusada) << x.texto.toStdString();
        db().defaultTransaction().commitRetaining();
        stockDb().defaultTransaction().commitRetaining();
    }
};

TEST_F(JanelasNaInstalacaoNova, cadaListaDeEscolhaTemOQueEscolher)
{
    QStringList vazias;
    QSet<QString> aindaVazias;
    Achados achados;
    achados.tambem = [&](QWidget& janela, const QString& origem) {
        for (const auto& [lista, ds] : listasDeEscolha(janela)) {
            if (!ds->active() || !ds->isEmpty())
                continue;
            const QString nome = QStringLiteral("%1: %2 (%3)").arg(nomeDe(janela), lista, ds->objectName());
            if (kAindaSemQuemPreencha.contains(nome))
                aindaVazias << nome;
            else if (!kListasQuePodemFaltar.contains(nome))
                vazias << QStringLiteral("%1 [%2] está vazia").arg(nome, origem);
        }
    };
    percorre(*Principal, achados);
    vazias.removeDuplicates();
    EXPECT_EQ(vazias.join('\n'), QString());
    for (const QString& nome : kAindaSemQuemPreencha)
        EXPECT_TRUE(aindaVazias.contains(nome)) << nome.toStdString() << " já tem o que escolher";
}

}  // namespace
}  // namespace janelastest
