/*
 * Paints dental findings on a tooth chart and keeps them as colour numbers in DENTES. A tool panel
 * sets CorAtual; a click on the image finds tooth and column, paints or clears the area, and grava
 * writes that one column. Opening Paciente redraws the chart through its afterOpen hook. The image
 * is working state: the pixel under the click decides what happens, so painted colours must match
 * the CoresOdonto numbers exactly. Dentes serves both writing and redrawing, and each sets its
 * WHERE line before opening it.
 */
#include "consultation/xOdontograma.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "data/xCores.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Every colour column of a DENTES row; a new row gets white in all twelve.
const char* const kColunasCor[] = {"COR", "COR1", "COR2", "COR3", "COR4", "COR5", "COR6",
                                   "COR7", "COR8", "COR9", "COR10", "COR11"};
// The columns redesenha reads back: of the twelve, only these four are drawn.
const char* const kRedesenhadas[] = {"COR", "COR1", "COR3", "COR5"};

// Tells whether a click on a pixel of this colour counts. Any colour not listed, such as that of
// an outline, is refused. Lima, Agua and Azul count on a surface but not on a spot that stands for
// the whole tooth.
bool corAceita(int cor, bool denteInteiro)
{
    using namespace CoresOdonto;
    switch (cor) {
    case Branco:
    case Cinza:
    case Amarelo:
    case Verde:
    case Fucsia:
    case Marrom:
    case Vermelho:
        return true;
    case Lima:
    case Agua:
    case Azul:
        return !denteInteiro;
    default:
        return false;
    }
}

// White is accepted for a click but is not a finding: it is what a cleared area looks like.
bool corDeAchado(int cor)
{
    return cor != CoresOdonto::Branco && corAceita(cor, false);
}

// Window colours plain widgets and Base the inside of a line edit, so one function serves the
// panels and EditDenteClickado.
void pintaFundo(QWidget* w, int cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CorBGR(quint32(cor)));
    p.setColor(QPalette::Base, CorBGR(quint32(cor)));
    w->setPalette(p);
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- tool panel

PainelOdonto::PainelOdonto(const QString& nome, const QStringList& legendas, int corAmostra, QWidget* parent)
    : QWidget(parent), amostra_(corAmostra)
{
    setObjectName(nome);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(3, 3, 3, 3);
    auto* amostra = new QLabel(this);
    amostra->setFixedSize(14, 14);
    WS_UNIDADE::pintaFundo(amostra, corAmostra);
    l->addWidget(amostra);
    auto* textos = new QVBoxLayout;
    l->addLayout(textos);
    for (const QString& t : legendas) {
        auto* r = new QLabel(t, this);
        // Captions and sample let the mouse through, so a click on them lands on the panel.
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(r);
    }
    amostra->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A panel starts switched off. cor_ is the changing background; amostra_ keeps the tool's
    // colour and is what a click switches on.
    defineCor(CoresOdonto::Branco);
}

void PainelOdonto::defineCor(int cor)
{
    cor_ = cor;
    WS_UNIDADE::pintaFundo(this, cor);
}

void PainelOdonto::clica()
{
    emit clicado(this);
}

void PainelOdonto::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        clica();
    QWidget::mousePressEvent(e);
}

// ---------------------------------------------------------------- frame

TOdontograma::TOdontograma(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados)
{
    setObjectName(QStringLiteral("Odontograma"));
    // Datasets come first, but Paciente must not be opened until criaTela has run: its afterOpen
    // draws on Image1 and Imagem.
    criaDataSets();
    criaTela();
}

TOdontograma::~TOdontograma() = default;

void TOdontograma::criaDataSets()
{
    using namespace WS_UNIDADE;
    Paciente = DataSetFatura(dados_, this, "Paciente",
                             {"Select  CODIGOPAC, A_NOME", "FROM PACIENTE", "WHERE CODIGOPAC = :CODIGOPAC"});
    xPaciente = FonteNomeada(Paciente, this, "xPaciente");
    // Every opening of the patient redraws the chart, so CarregaPaciente needs no drawing call of
    // its own.
    Paciente->afterOpen = [this](db::DataSet&) { redesenha(); };

    Dentes = DataSetFatura(dados_, this, "Dentes", {"SELECT * FROM DENTES", "WHERE CODIGOPAC = :CODIGOPAC"});
    Dentes->setUpdateTable(QStringLiteral("DENTES"), QStringLiteral("INDICE"));
    Dentes->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_DENTES"));
    dados_.RegistraChave(*Dentes, QStringLiteral("INDICE"));
    // Runs inside append(), before grava sets its own fields, so the surfaces not clicked are
    // stored as white rather than NULL.
    Dentes->afterInsert = [this](db::DataSet& ds) {
        dados_.CarimbaInclusao(ds, TDados::Geracao::Antiga);
        for (const char* c : kColunasCor)
            ds.field(QLatin1String(c)).setValue(CoresOdonto::Branco);
    };
    Dentes->afterEdit = [this](db::DataSet& ds) { dados_.CarimbaAlteracao(ds, TDados::Geracao::Antiga); };
    Dentes->afterPost = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    Dentes->afterDelete = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
}

void TOdontograma::criaTela()
{
    auto* raiz = new QVBoxLayout(this);
    Image1 = DesenhaOdontograma();
    Imagem = new QLabel(this);
    Imagem->setObjectName(QStringLiteral("Image1"));
    Imagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label has the image's exact size and aligns it top left, so a mouse position on the
    // label is directly a pixel of Image1.
    Imagem->setFixedSize(Image1.size());
    Imagem->installEventFilter(this);
    mostraImagem();
    raiz->addWidget(Imagem);

    auto* linha = new QHBoxLayout;
    raiz->addLayout(linha);
    linha->addWidget(new QLabel(QStringLiteral("Numero do dente:"), this));
    EditDenteClickado = new QLineEdit(this);
    EditDenteClickado->setObjectName(QStringLiteral("EditDenteClickado"));
    EditDenteClickado->setReadOnly(true);
    EditDenteClickado->setMaximumWidth(60);
    linha->addWidget(EditDenteClickado);
    linha->addStretch();

    auto* ferramentas = new QGridLayout;
    raiz->addLayout(ferramentas);
    raiz->addStretch();
    using namespace CoresOdonto;
    int i = 0;
    const auto painel = [&](const char* nome, QStringList legendas, int cor, const QString& dica = {}) {
        auto* p = new PainelOdonto(QString::fromLatin1(nome), legendas, cor, this);
        p->setToolTip(dica);
        // Six panels to a row: the eighth, with i = 7, goes to row 1, column 1.
        ferramentas->addWidget(p, i / 6, i % 6);
        ++i;
        // Qt does not support exceptions passing through its event handling, so the click runs
        // inside ui::guarded, as the other handlers here do.
        connect(p, &PainelOdonto::clicado, this, [this](PainelOdonto* q) { ui::guarded([&] { PanelClick(q); }); });
        return p;
    };
    Panel2 = painel("Panel2", {QStringLiteral("Cárie")}, Cinza);
    Panel3 = painel("Panel3", {QStringLiteral("Restauração"), QStringLiteral("c/resina")}, Amarelo);
    Panel11 = painel("Panel11", {QStringLiteral("Restauração"), QStringLiteral("c/amalgama")}, Fucsia);
    Panel7 = painel("Panel7", {QStringLiteral("Fraturado")}, Verde);
    Panel9 = painel("Panel9", {QStringLiteral("Canal")}, Azul);
    // Its sample is white because it has no colour of its own: its background shows the choice
    // made with Panel13 or Panel14.
    Panel4 = painel("Panel4", {QStringLiteral("Prótese")}, Branco);
    Panel13 = painel("Panel13", {QStringLiteral("Fixa")}, Lima);
    Panel14 = painel("Panel14", {QStringLiteral("Móvel")}, Agua);
    Panel15 = painel("Panel15", {QStringLiteral("Exodontia")}, Marrom, QStringLiteral("Extração"));
    Panel16 = painel("Panel16", {QStringLiteral("Ausente")}, Vermelho, QStringLiteral("Dente que não nasceu"));
    Panel17 = painel("Panel17", {QStringLiteral("Indicado"), QStringLiteral("p/ Exodontia")}, Amarelo);
}

bool TOdontograma::event(QEvent* e)
{
    if (e->type() == QEvent::Enter)
        ui::guarded([this] { FrameEnter(); });
    return QWidget::event(e);
}

bool TOdontograma::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Imagem && e->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        ui::guarded([&] { Image1MouseDown(p.x(), p.y()); });
        // The press ends here and is not passed on to the label.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// Changes to Image1 are not visible until this copies it to the label, so it must follow every
// painting.
void TOdontograma::mostraImagem()
{
    Imagem->setPixmap(QPixmap::fromImage(Image1));
}

void TOdontograma::brancos(std::initializer_list<PainelOdonto*> paineis)
{
    for (PainelOdonto* p : paineis)
        p->defineCor(CoresOdonto::Branco);
}

// Entering the chart puts the tool back to white. Panel13 to Panel17 are not in the list because
// no click changes their background.
void TOdontograma::FrameEnter()
{
    CorAtual = CoresOdonto::Branco;
    brancos({Panel2, Panel3, Panel9, Panel11, Panel7, Panel4});
}

void TOdontograma::PanelClick(PainelOdonto* p)
{
    using namespace CoresOdonto;
    // Switches the clicked panel between its sample colour and white, and the tool follows: a
    // first click on Panel2 gives Cinza, a second gives white again. The panels listed by the
    // caller are switched off.
    const auto alterna = [&](std::initializer_list<PainelOdonto*> outros) {
        p->defineCor(p->cor() == Branco ? p->corAmostra() : Branco);
        CorAtual = p->cor();
        brancos(outros);
    };
    if (p == Panel2) {
        alterna({Panel3, Panel7, Panel9});
    } else if (p == Panel3) {
        alterna({Panel2, Panel7, Panel9, Panel11, Panel4});
    } else if (p == Panel11) {
        alterna({Panel2, Panel3, Panel7, Panel9, Panel4});
    } else if (p == Panel7) {
        alterna({Panel2, Panel3, Panel9, Panel11, Panel4});
    } else if (p == Panel9) {
        alterna({Panel2, Panel3, Panel7, Panel11, Panel4});
    } else if (p == Panel4) {
        brancos({Panel2, Panel3, Panel11, Panel7, Panel9, Panel4});
        CorAtual = Branco;
    } else if (p == Panel13 || p == Panel14) {
        // The state is kept on Panel4, so with Panel13 on, a click on Panel14 only switches it
        // off; a second click puts Agua there.
        Panel4->defineCor(Panel4->cor() == Branco ? p->corAmostra() : Branco);
        CorAtual = Panel4->cor();
        brancos({Panel2, Panel3, Panel7, Panel9});
    } else if (p == Panel15 || p == Panel16 || p == Panel17) {
        // No on and off here: each click picks the colour again. Panel17 and Panel3 share Amarelo,
        // so a stored Amarelo does not tell which of them painted it.
        CorAtual = p->corAmostra();
    }
}

// Closes the previous patient and opens this one, which triggers the redraw. A code that is not
// found leaves an empty dataset and a chart without findings.
void TOdontograma::CarregaPaciente(int codigopac)
{
    Paciente->close();
    Paciente->param(QStringLiteral("CODIGOPAC")).setValue(QString::number(codigopac));
    Paciente->open();
}

// Checks the spot and its colour before changing anything, then paints the image, shows it and
// stores the result. A refused click leaves image, tooth number and table as they were.
void TOdontograma::Image1MouseDown(int x, int y)
{
    using namespace WS_UNIDADE;
    const PontoOdontograma ponto = LocalizaPonto(x, y);
    if (ponto.dente == 0)
        return;
    const int cor = NumeroBGR(Image1.pixelColor(x, y));
    if (!corAceita(cor, ponto.dente_inteiro))
        return;
    // A surface the chart does not keep takes no colour: it would vanish at the next load.
    if (ponto.coluna.isEmpty())
        return;
    EditDenteClickado->setText(QString::number(ponto.dente));
    // A painted area is cleared whatever the tool, and only a white one takes CorAtual. With Verde
    // chosen, a click on an Amarelo surface turns it white and the next one paints it Verde.
    const int nova = cor == CoresOdonto::Branco ? CorAtual : CoresOdonto::Branco;
    WS_UNIDADE::pintaFundo(EditDenteClickado, nova);
    PreencheArea(Image1, x, y, CorBGR(quint32(nova)));
    mostraImagem();
    grava(ponto.dente, ponto.coluna, nova);
}

// Writes one colour to the row of this patient and tooth, making the row if there is none. On an
// existing row the other surfaces keep their colours, as only `coluna` is set.
void TOdontograma::grava(int dente, const QString& coluna, int cor)
{
    // With no patient row there is no CODIGOPAC to store under, so nothing is written.
    if (!Paciente->active() || Paciente->isEmpty())
        return;
    const QVariant codigopac = Paciente->field(QStringLiteral("CODIGOPAC")).value();
    Dentes->close();
    Dentes->sql().setLine(1, QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC AND DENTE = :DENTE"));
    Dentes->param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    Dentes->param(QStringLiteral("DENTE")).setValue(dente);
    Dentes->open();
    if (Dentes->isEmpty()) {
        Dentes->append();
        Dentes->field(QStringLiteral("CODIGOPAC")).setValue(codigopac);
        Dentes->field(QStringLiteral("DENTE")).setValue(dente);
    } else {
        Dentes->edit();
    }
    // Has to come after append(), whose afterInsert fills the colour columns with white.
    Dentes->field(coluna).setValue(cor);
    Dentes->post();
}

// Brings the image in line with the stored rows: wipes the findings first, then fills the areas of
// the patient's teeth. Without a patient only the wipe takes place.
void TOdontograma::redesenha()
{
    using namespace WS_UNIDADE;
    // Only pixels in a finding colour turn white, so the outlines that bound the fills remain.
    for (int y = 0; y < Image1.height(); ++y)
        for (int x = 0; x < Image1.width(); ++x)
            if (corDeAchado(NumeroBGR(Image1.pixelColor(x, y))))
                Image1.setPixelColor(x, y, Qt::white);
    if (Paciente->active() && !Paciente->isEmpty()) {
        Dentes->close();
        // Drops the tooth condition grava may have left; with it, only one tooth would be read.
        Dentes->sql().setLine(1, QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC"));
        Dentes->param(QStringLiteral("CODIGOPAC")).setValue(Paciente->field(QStringLiteral("CODIGOPAC")).value());
        Dentes->open();
        for (Dentes->first(); !Dentes->eof(); Dentes->next()) {
            const int dente = Dentes->field(QStringLiteral("DENTE")).asInteger();
            for (const char* c : kRedesenhadas) {
                const db::Field& f = Dentes->field(QLatin1String(c));
                // Only the chart's own finding colours are drawn: what it cannot clear it
                // does not paint.
                if (f.isNull() || !corDeAchado(f.asInteger()))
                    continue;
                // The fill starts from one point for each tooth and column. The bounds are tested
                // before the pixel is read, and a point that is no longer white is skipped, so an
                // area already painted in this pass keeps its first colour.
                const QPoint p = PontoRedesenho(dente, QLatin1String(c));
                if (Image1.rect().contains(p) && Image1.pixelColor(p) == QColor(Qt::white))
                    PreencheArea(Image1, p.x(), p.y(), CorBGR(quint32(f.asInteger())));
            }
        }
    }
    mostraImagem();
}
