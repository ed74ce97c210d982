/*
 * Runs the window for a patient's regulation requests, with one dataset behind the list and the
 * bound edits and memos. Opening it turns an attendance code into its patient and reloads the
 * list, while new requests are written on that attendance. Inserting lets the base form start the
 * row and then fills stamps and defaults; copying reuses that path and lays the old texts on top.
 * Changing and removing first pass a permission check. Each scroll refreshes the ambulance combo
 * and the tab colours, which are not bound to a column.
 */
#include "inpatient/admission/xregulacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHostInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "inpatient/admission/xFicha_Regulacao.h"
#include "inpatient/admission/xRegrasRegulacao.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Returns a reference to the pointer itself, so Abre can store the window in it and the destructor
// can clear it.
Tregulacao*& instancia()
{
    static Tregulacao* janela = nullptr;
    return janela;
}

// The tabs and the memo column each shows.
const char* const abas[][2] = {
    {"Exame Físico", "EXAMEFISICO"},   {"Laboratório", "EXAMES"},     {"Exames de Imagem", "EXAMESIMAGEM"},
    {"Diagnóstico", "DIAGNOSTICO"},    {"Medicação", "MEDICAOUSO"},   {"Plano Terapeutico/Conduta", "PLANOTERAPEUTICO"},
    {"Motivo Solicitação", "MOTIVOSOLICITACAO"},
};

// The texts "Copiar" takes from the current request.
const char* const copiados[] = {"QUEIXAPACIENTE", "EXAMEFISICO",      "EXAMES",           "DIAGNOSTICO",
                                "EVOLUCAOPACIENTE", "MEDICAOUSO", "PLANOTERAPEUTICO", "MOTIVOSOLICITACAO"};

QString nomeUsuarioLogado()
{
    return Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
               ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
               : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

Tregulacao::Tregulacao(QWidget* parent) : ui::EntryForm(parent)
{
    namespace d = WS_UNIDADE;
    setWindowTitle(QStringLiteral("Solicitação de Regulação"));
    Regulacao = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Regulacao->setParent(this);
    Regulacao->setObjectName(QStringLiteral("Regulacao"));
    // The query reaches the patient through the join to CPS1. ID descending puts the newest row
    // first, and Carrega, confirm, remove and the reversed navigation all count on that order.
    Regulacao->sql().setLines({QStringLiteral("SELECT R.*, C1.CODIGOPAC FROM REGULACAO R"),
                               QStringLiteral("INNER JOIN CPS1 C1 ON (C1.CODIGOCPS = R.CODIGOCPS)"),
                               QStringLiteral("WHERE C1.CODIGOPAC=:CODIGOPAC"), QStringLiteral("ORDER BY R.ID DESC")});
    Regulacao->setUpdateTable(QStringLiteral("REGULACAO"), QStringLiteral("ID"));
    XRegulacao = new db::DataSource(Regulacao, this);
    setDataSource(XRegulacao);
    setKeyFields(QStringLiteral("ID"));
    // The form's own question is emptied because remove asks one that names the request number.
    deleteQuestion.clear();
    Grid->addColumn(QStringLiteral("ID"), QStringLiteral("Número"), 60);
    Grid->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 80);
    Grid->addColumn(QStringLiteral("DATAPRIMEIRO_ATENDIMENTO"), QStringLiteral("Data da Solicitação"), 100);
    Grid->addColumn(QStringLiteral("DATA_REGULADO"), QStringLiteral("Data da Regulação"), 100);

    auto* grade = new QGridLayout(TabCadastro);
    int linha = 0;
    // Each call fills a label and field pair: col 2 gives grid columns 4 and 5. The row comes from
    // linha, captured by reference, so callers advance it themselves. Four pairs make the eight
    // columns the memos span.
    const auto edita = [&](const char* rotulo, const char* coluna, int col) {
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, col * 2);
        auto* e = new ui::DBEdit(XRegulacao, QString::fromLatin1(coluna));
        grade->addWidget(e, linha, col * 2 + 1);
        Campos.insert(QString::fromLatin1(coluna), e);
        return e;
    };
    auto* numero = edita("Número", "ID", 0);
    numero->setReadOnly(true);
    ++linha;
    edita("Data da Solicitação", "DATAPRIMEIRO_ATENDIMENTO", 0);
    edita("Data da Regulação", "DATA_REGULADO", 1);
    edita("Hora", "HORA_REGULACAO", 2);
    grade->addWidget(new QLabel(QStringLiteral("Ambulância")), linha, 6);
    Ambulancia = new QComboBox;
    Ambulancia->addItems({QString(), TextoAmbulancia(QStringLiteral("1")), TextoAmbulancia(QStringLiteral("2"))});
    grade->addWidget(Ambulancia, linha, 7);
    // The choice is written to the row by hand. The activated signal comes only from the user, so
    // MostraAmbulancia can set the combo without changing the row.
    connect(Ambulancia, &QComboBox::activated, this, [this](int i) {
        if (Regulacao->state() == db::State::Browse)
            return;
        const QString texto = Ambulancia->itemText(i);
        // Only the first character is stored, so each text from TextoAmbulancia must begin with
        // its code. The blank entry stores null.
        Regulacao->field(QStringLiteral("AMBULANCIA")).setValue(texto.isEmpty() ? QVariant() : QVariant(texto.left(1)));
    });
    ++linha;
    const auto memo = [&](const char* coluna) {
        auto* m = new ui::DBMemo(XRegulacao, QString::fromLatin1(coluna));
        Campos.insert(QString::fromLatin1(coluna), m);
        return m;
    };
    grade->addWidget(new QLabel(QStringLiteral("Queixa / Problema / HMA")), linha++, 0, 1, 8);
    grade->addWidget(memo("QUEIXAPACIENTE"), linha++, 0, 1, 8);
    grade->addWidget(new QLabel(QStringLiteral("Evolução")), linha++, 0, 1, 8);
    grade->addWidget(memo("EVOLUCAOPACIENTE"), linha++, 0, 1, 8);
    edita("Pressão Arterial", "PA", 0);
    edita("Frequência Cardiaca", "FC", 1);
    edita("Frequência Respiratória", "FR", 2);
    edita("Saturação", "SAT", 3);
    ++linha;
    edita("HGT (Glicemia)", "HGT", 0);
    edita("Temperatura", "TEMP", 1);
    edita("Escala de GlasGow", "ESCALA_GLASGOW", 2);
    edita("Peso", "PESO", 3);
    ++linha;
    Abas = new QTabBar;
    auto* paginas = new QStackedWidget;
    // Tab and page are added in the same pass, so their indexes match, as the connection below
    // requires.
    for (const auto& a : d::abas) {
        Abas->addTab(QString::fromUtf8(a[0]));
        QWidget* pagina = new QWidget;
        auto* v = new QVBoxLayout(pagina);
        // CID shares this page, but PintaAbas looks only at DIAGNOSTICO, so a CID alone does not
        // colour the tab.
        if (QLatin1String(a[1]) == QLatin1String("DIAGNOSTICO")) {
            auto* cid = new QHBoxLayout;
            cid->addWidget(new QLabel(QStringLiteral("CID")));
            auto* e = new ui::DBEdit(XRegulacao, QStringLiteral("CID"));
            Campos.insert(QStringLiteral("CID"), e);
            cid->addWidget(e);
            v->addLayout(cid);
        }
        // The bar above the pages is a tab bar of its own: each note is named by its tab.
        ui::DBMemo* nota = memo(a[1]);
        nota->setAccessibleName(QString::fromUtf8(a[0]));
        v->addWidget(nota);
        paginas->addWidget(pagina);
    }
    connect(Abas, &QTabBar::currentChanged, paginas, &QStackedWidget::setCurrentIndex);
    grade->addWidget(Abas, linha++, 0, 1, 8);
    grade->addWidget(paginas, linha++, 0, 1, 8);

    BotaoFicha = new QPushButton(QStringLiteral("Ficha"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"));
    BotaoCopiar = new QPushButton(QStringLiteral("Copiar"));
    BotaoCopiar->setToolTip(QStringLiteral("Copiar a Ultima Solicitação"));
    buttonBar()->addWidget(BotaoFicha);
    buttonBar()->addWidget(DiretoImpressora);
    buttonBar()->addWidget(BotaoCopiar);
    connect(BotaoFicha, &QPushButton::clicked, this, [this] { Ficha(); });
    connect(BotaoCopiar, &QPushButton::clicked, this, [this] { Copiar(); });

    Regulacao->afterScroll = [this](db::DataSet&) {
        MostraAmbulancia();
        PintaAbas();
    };
    // The change stamp.
    Regulacao->afterEdit = [](db::DataSet& ds) {
        // These columns record the latest change, while Padroes writes the creation set. The texts
        // are cut to 25 and 45 characters, and IP1 receives the host name, not an address.
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(25));
        ds.field(QStringLiteral("IP1")).setValue(QHostInfo::localHostName().left(45));
    };
}

// Defined here, where TFicha_Regulacao is a complete type, because the unique_ptr member needs
// that to delete it.
Tregulacao::~Tregulacao()
{
    // A window built directly, outside Abre, must not clear the pointer to the kept one.
    if (WS_UNIDADE::instancia() == this)
        WS_UNIDADE::instancia() = nullptr;
}

Tregulacao* Tregulacao::Instancia()
{
    return WS_UNIDADE::instancia();
}

// Reloads on every call, whether the window is new or kept. Once the window is destroyed the
// pointer is null again, and the next call builds another.
bool Tregulacao::Abre(QMdiArea& area, int codigocps)
{
    Tregulacao*& janela = WS_UNIDADE::instancia();
    const bool nova = !janela;
    if (nova) {
        janela = new Tregulacao;
        janela->janela_ = area.addSubWindow(janela);
    }
    janela->Carrega(codigocps);
    if (janela->janela_)
        janela->janela_->showMaximized();
    return nova;
}

// With attendances 10 and 12 of one patient, Carrega(12) lists the requests of both, and a new one
// is written on 12.
void Tregulacao::Carrega(int codigocps)
{
    CodigoCPS = codigocps;
    const QVariant paciente = db::scalar(*Regulacao->database(),
                                         QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"),
                                         {{QStringLiteral("CODIGOCPS"), codigocps}});
    Regulacao->close();
    Regulacao->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
    Regulacao->open();
    Regulacao->first();
    // Called directly as well as from afterScroll, so an empty list also resets the tab colours,
    // whether or not opening it raises a scroll.
    MostraAmbulancia();
    PintaAbas();
}

void Tregulacao::Padroes()
{
    db::DataSet& ds = *Regulacao;
    ds.field(QStringLiteral("DATAPRIMEIRO_ATENDIMENTO")).setValue(QDate::currentDate());
    ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    ds.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(25));
    ds.field(QStringLiteral("IP")).setValue(QHostInfo::localHostName().left(45));
    // Applied last, so a default replaces a value set above for the same column. Its keys must be
    // columns of the open query.
    const QVariantMap padrao = PadraoRegulacao(*ds.database(), CodigoCPS);
    for (auto it = padrao.begin(); it != padrao.end(); ++it)
        ds.field(it.key()).setValue(it.value());
}

void Tregulacao::include()
{
    ui::EntryForm::include();
    if (Regulacao->state() != db::State::Insert)
        return;
    Padroes();
    if (QWidget* w = Campos.value(QStringLiteral("DATAPRIMEIRO_ATENDIMENTO")))
        w->setFocus();
}

// An empty answer from RecusaMudarRegulacao means the change is allowed. change and remove test
// nothing afterwards, so stopping them rests on ui::Dialogs::refuse not returning normally.
void Tregulacao::RecusaSeNaoPode(bool excluir)
{
    const QString recusa = RecusaMudarRegulacao(
        *Regulacao->database(), Regulacao->field(QStringLiteral("CODIGOCPS")).asInteger(),
        Regulacao->field(QStringLiteral("USER1")).asInteger(), Dados->UsuarioLogado(),
        WS_UNIDADE::nomeUsuarioLogado(), excluir);
    // The opening word of the message picks the kind of dialog, so rewording a refusal can change
    // it.
    if (!recusa.isEmpty())
        ui::Dialogs::refuse(recusa.startsWith(QLatin1String("Paciente")) ? ui::Warning : ui::Information, recusa);
}

void Tregulacao::change()
{
    if (Regulacao->isEmpty())
        return;
    RecusaSeNaoPode(false);
    ui::EntryForm::change();
    if (QWidget* w = Campos.value(QStringLiteral("DATAPRIMEIRO_ATENDIMENTO")))
        w->setFocus();
}

void Tregulacao::remove()
{
    if (!Regulacao->active() || Regulacao->isEmpty())
        return;
    RecusaSeNaoPode(true);
    if (!ui::Dialogs::confirm(QStringLiteral("Excluir Regulação de nº %1?")
                                  .arg(Regulacao->field(QStringLiteral("ID")).asString())))
        return;
    Regulacao->remove();
    // The deleted row leaves no key to return to, so an empty one is passed and the list then goes
    // to the newest request.
    commitAndReposition(QVariant());
    Regulacao->first();
    emit removed();
}

void Tregulacao::confirm()
{
    // Read before the base confirm, since saving is expected to end the insert state. Only a new
    // request sends the list to the top, where it sorts.
    const bool nova = Regulacao->state() == db::State::Insert;
    ui::EntryForm::confirm();
    if (nova)
        Regulacao->first();
}

void Tregulacao::cancel()
{
    if (Regulacao->state() == db::State::Edit || Regulacao->state() == db::State::Insert)
        Regulacao->cancel();
}

// The four moves are reversed because the list runs newest first. With IDs 9, 7 and 4, first goes
// to 4, next from there to 7, and last to 9. Code here that wants the newest row calls
// Regulacao->first(), not this method.
void Tregulacao::first()
{
    Regulacao->last();
}

void Tregulacao::prior()
{
    Regulacao->next();
}

void Tregulacao::next()
{
    Regulacao->prior();
}

void Tregulacao::last()
{
    Regulacao->first();
}

void Tregulacao::Ficha()
{
    if (!Regulacao->active() || Regulacao->isEmpty())
        return;
    // Created on first use and then kept, so ID has to be set again before each print or preview.
    if (!FichaRegulacao)
        FichaRegulacao = std::make_unique<TFicha_Regulacao>();
    FichaRegulacao->ID = Regulacao->field(QStringLiteral("ID")).asInteger();
    if (DiretoImpressora->isChecked())
        FichaRegulacao->Imprime();
    else
        FichaRegulacao->Visualiza();
}

void Tregulacao::Copiar()
{
    if (!Regulacao->active() || Regulacao->isEmpty() || Regulacao->state() != db::State::Browse)
        return;
    if (!ui::Dialogs::confirm(QStringLiteral("Deseja Duplicar a Solicitação de Regulação de nº %1?")
                                  .arg(Regulacao->field(QStringLiteral("ID")).asString())))
        return;
    // Read before include moves the dataset to the new row. Columns outside copiados, such as PA
    // or PESO, are not carried over.
    QVariantMap textos;
    for (const char* c : WS_UNIDADE::copiados)
        textos.insert(QString::fromLatin1(c), Regulacao->field(QString::fromLatin1(c)).value());
    include();
    if (Regulacao->state() != db::State::Insert)
        return;
    // Written after include has run Padroes, so a copied text, even an empty one, replaces the
    // default. The row stays in Insert until the user confirms or cancels.
    for (auto it = textos.begin(); it != textos.end(); ++it)
        Regulacao->field(it.key()).setValue(it.value());
}

void Tregulacao::MostraAmbulancia()
{
    const QString codigo = Regulacao->active() && !Regulacao->isEmpty()
                               ? Regulacao->field(QStringLiteral("AMBULANCIA")).asString()
                               : QString();
    // Selects by text, so the text must be one the combo was filled with; Qt keeps the earlier
    // choice when nothing matches.
    Ambulancia->setCurrentText(TextoAmbulancia(codigo));
}

void Tregulacao::PintaAbas()
{
    for (int i = 0; i < Abas->count(); ++i) {
        // Tab i is taken to be row i of abas, so the bar must hold only the tabs built from that
        // table.
        const QString coluna = QString::fromLatin1(WS_UNIDADE::abas[i][1]);
        // The list is tested before the field is read, and a text of only spaces counts as empty.
        const bool cheia = Regulacao->active() && !Regulacao->isEmpty() &&
                           !Regulacao->field(coluna).asString().trimmed().isEmpty();
        // A tab with text shows on the filled colour; the others in the window's text colour.
        Abas->setTabData(i, cheia);
        Abas->setTabTextColor(i, cheia ? QColor(0, 128, 0) : palette().color(QPalette::WindowText));
    }
    Abas->update();
}
