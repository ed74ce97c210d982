// "Distribuição": every ward's beds as buttons whose glyph tells the bed's state, built
// once per bed and kept by the board; "Pré-Internados": the pre-admissions in beds.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"

namespace {
namespace WS_UNIDADE {

// The glyph of a bed's situation: a coloured square with its initial.
QIcon glifo(const QString& situacao)
{
    // Built on the first call and shared by the legend and the bed buttons, so both show the same
    // colour for a state. The keys must match the texts of the legend and those SituacaoNoMapa
    // returns, letter for letter.
    static const QHash<QString, QColor> cores{{QStringLiteral("Livre"), Qt::green},
                                             {QStringLiteral("Em Limpeza"), Qt::red},
                                             {QStringLiteral("Em Reforma"), Qt::blue},
                                             {QStringLiteral("Desativado"), Qt::gray},
                                             {QStringLiteral("Reservado"), Qt::yellow},
                                             {QStringLiteral("Ocupado"), Qt::darkMagenta}};
    QPixmap p(28, 28);
    // A state missing from the table gives a white square instead of failing.
    p.fill(cores.value(situacao, Qt::white));
    return QIcon(p);
}

}  // namespace WS_UNIDADE
}  // namespace

// Needs PageControl1, so criaTela has to run first. It builds the empty frame of the map and the
// pre-admissions grid; no bed is read and the grid's query stays closed until one of the two tabs
// is shown.
void TOcupLeito::criaAbasMapa()
{
    TabDistribuicao = new QWidget(PageControl1);
    PageControl1->addTab(TabDistribuicao, QStringLiteral("Distribuição"));
    auto* l = new QVBoxLayout(TabDistribuicao);
    auto* legenda = new QHBoxLayout;
    legenda->addWidget(new QLabel(QStringLiteral("Mapa de Leitos"), TabDistribuicao));
    // The legend reuses the button class for its icon and text side by side; these buttons are
    // connected to nothing.
    for (const char* s : {"Livre", "Em Limpeza", "Em Reforma", "Desativado", "Reservado", "Ocupado"}) {
        auto* b = new QToolButton(TabDistribuicao);
        b->setIcon(WS_UNIDADE::glifo(QString::fromUtf8(s)));
        b->setText(QString::fromUtf8(s));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        legenda->addWidget(b);
    }
    legenda->addStretch();
    l->addLayout(legenda);
    ScrollMapa = new QScrollArea(TabDistribuicao);
    ScrollMapa->setWidgetResizable(true);
    auto* conteudo = new QWidget(ScrollMapa);
    auto* bandas = new QVBoxLayout(conteudo);
    // This stretch must stay the last item: MontaMapa inserts each ward's band just before it,
    // which keeps the bands packed at the top.
    bandas->addStretch();
    ScrollMapa->setWidget(conteudo);
    l->addWidget(ScrollMapa, 1);

    const TDados::Conexoes& c = Dados->conexoes();
    preinternados = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // Only the text is set here; AbrePreInternados supplies :DIA before each opening. The inner
    // joins leave out a pre-admission whose patient or insurer is not found.
    preinternados->sql().setLines({QStringLiteral("SELECT O.DATA, O.CODIGOCPS, O.CODIGOPAC, P.A_NOME AS NOMEPAC, "
                                                  "CV.A_NOME AS CONVENIO, O.LEITO FROM OCUPLEITOPREINTER(:DIA) O"),
                                   QStringLiteral("INNER JOIN PACIENTE P ON (P.CODIGOPAC = O.CODIGOPAC)"),
                                   QStringLiteral("INNER JOIN CONVENIO CV ON (CV.CONVENIO = O.CODCONVENIO)"),
                                   QStringLiteral("ORDER BY O.CODLEITO")});
    xpreinternados = std::make_unique<db::DataSource>(preinternados.get());
    TabPreInternados = new QWidget(PageControl1);
    PageControl1->addTab(TabPreInternados, QStringLiteral("Pré-Internados"));
    auto* lp = new QVBoxLayout(TabPreInternados);
    DBGridPreInternados = new ui::DBGrid(xpreinternados.get(), TabPreInternados);
    // Each pair deduces to two const char pointers, so texts of different lengths can share one
    // list. The titles go through fromUtf8 because some carry accents.
    for (auto [campo, titulo] : {std::pair{"DATA", "Data"}, std::pair{"CODIGOCPS", "Cps"}, std::pair{"CODIGOPAC", "Cod. Pac"},
                                 std::pair{"NOMEPAC", "Paciente"}, std::pair{"CONVENIO", "Convênio"},
                                 std::pair{"LEITO", "Leito"}})
        DBGridPreInternados->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    DBGridPreInternados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lp->addWidget(DBGridPreInternados);

    // "Pré-Internados" only where pre-admissions exist as a kind of attendance.
    const bool temPre = !db::scalar(*c.Fatura, QStringLiteral("SELECT FIRST 1 TIPO FROM TIPO WHERE TIPO = 9"), {}, c.TransFatura)
                             .isNull();
    // The scalar is null when no row of TIPO has the value 9. The page is hidden, not removed, so
    // TabPreInternados stays a valid page for the comparison in the handler below.
    PageControl1->setTabVisible(PageControl1->indexOf(TabPreInternados), temPre);
    // Both the map and the list are read again at each visit to their tab, which is how changes
    // made elsewhere reach the screen. Moving to another tab closes the pre-admissions query.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        QWidget* aba = PageControl1->currentWidget();
        if (aba == TabDistribuicao) {
            MontaMapa();
            AbrePreInternados();
        } else if (aba == TabPreInternados) {
            AbrePreInternados();
        } else {
            preinternados->close();
        }
    });
}

// Closing first makes the query run again with the new parameter. The day is taken at each
// opening, so a board left on overnight shows the new day at the next tab change.
void TOcupLeito::AbrePreInternados()
{
    preinternados->close();
    preinternados->param(QStringLiteral("DIA")).setValue(QDate::currentDate());
    preinternados->open();
}

// Brings the map up to date without rebuilding it: bands and buttons are looked up by object name,
// created when not found, and each bed read gets its glyph again. The names "Panel_Alas" plus ward
// code and "Leito" plus bed code are the only link between a row and its widget.
void TOcupLeito::MontaMapa()
{
    QWidget* conteudo = ScrollMapa->widget();
    // The cast is unchecked and relies on criaAbasMapa having given this widget a QVBoxLayout.
    auto* bandas = static_cast<QVBoxLayout*>(conteudo->layout());
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    db::Statement alas(banco, tr);
    // IS DISTINCT FROM keeps wards whose ATIVO is null, which a plain <> 'N' would drop. The
    // descending order becomes the top-to-bottom order of the bands on the first build.
    alas.setSql(QStringLiteral("SELECT A_ALA, A_NOME FROM ALAS WHERE ATIVO IS DISTINCT FROM 'N' ORDER BY A_ALA DESC"));
    alas.execute();
    struct Ala {
        int codigo;
        QString nome;
    };
    QList<Ala> lista;
    // The wards are read to the end first, so the bed queries in the loop below do not run in the
    // middle of this cursor.
    while (alas.next())
        lista << Ala{alas.value(0).toInt(), alas.value(1).toString()};
    // Advances only when a band is created: on a first build the first ward is sky blue, the
    // second white, the third sky blue again.
    bool celeste = true;
    for (const Ala& a : lista) {
        const QString nomeBanda = QStringLiteral("Panel_Alas") + QString::number(a.codigo);
        auto* banda = conteudo->findChild<QFrame*>(nomeBanda);
        if (!banda) {
            banda = new QFrame(conteudo);
            banda->setObjectName(nomeBanda);
            banda->setFixedHeight(40);
            banda->setFrameShape(QFrame::Panel);
            banda->setFrameShadow(QFrame::Raised);
            // Without this a child frame would not paint the palette's Window colour set below.
            banda->setAutoFillBackground(true);
            QPalette pal = banda->palette();
            pal.setColor(QPalette::Window, celeste ? QColor(0x87, 0xCE, 0xEB) : QColor(Qt::white));
            banda->setPalette(pal);
            celeste = !celeste;
            auto* lb = new QHBoxLayout(banda);
            lb->setContentsMargins(4, 2, 4, 2);
            auto* rotulo = new QLabel(a.nome, banda);
            rotulo->setFixedWidth(196);
            lb->addWidget(rotulo);
            lb->addStretch();
            // With two bands and the stretch the count is 3, so the third band goes in at index 2,
            // ahead of the stretch.
            bandas->insertWidget(bandas->count() - 1, banda);
        }
        auto* lb = static_cast<QHBoxLayout*>(banda->layout());
        db::Statement leitos(banco, tr);
        // The left joins keep beds without an attendance, whose patient columns come back null. As
        // with the wards, a null A_ATIVO counts as active.
        leitos.setSql(QStringLiteral("SELECT L.LEITO, L.A_NOME, L.ESTADO, L.CODIGOINT, P.A_NOME, P.NASC, P.SEXO FROM LEITOS L "
                                     "LEFT JOIN CPS1 C ON (C.CODIGOCPS = L.CODIGOINT) LEFT JOIN PACIENTE P ON "
                                     "(P.CODIGOPAC = C.CODIGOPAC) WHERE L.A_GRUPO = :ALA AND L.A_ATIVO IS DISTINCT FROM 'N' "
                                     "ORDER BY L.LEITO"));
        leitos.param(QStringLiteral("ALA")).setValue(a.codigo);
        leitos.execute();
        while (leitos.next()) {
            const QString nomeBotao = QStringLiteral("Leito") + leitos.value(0).toString();
            // The state shown comes from two columns together, ESTADO and the attendance in
            // CODIGOINT, not from ESTADO alone.
            const QString situacao = SituacaoNoMapa(leitos.value(2).toString(), leitos.value(3));
            auto* botao = banda->findChild<QToolButton*>(nomeBotao);
            if (!botao) {
                botao = new QToolButton(banda);
                botao->setObjectName(nomeBotao);
                botao->setFixedSize(36, 36);
                botao->setAutoRaise(true);
                QString dica = leitos.value(1).toString();
                // Only an occupied bed has patient lines to add; for the other states the hint is
                // just the bed's name.
                if (situacao == QLatin1String("Ocupado"))
                    dica += QStringLiteral("\nInternamento no.: ") + leitos.value(3).toString() + QLatin1Char('\n')
                            + leitos.value(4).toString() + QStringLiteral("\nNasc:")
                            + leitos.value(5).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\nSexo:")
                            + leitos.value(6).toString();
                botao->setToolTip(dica);
                // A new band holds the label and a stretch, count 2, so the first bed enters at
                // index 1. Each later bed lands just before the stretch, giving the left-to-right
                // order of the query.
                lb->insertWidget(lb->count() - 1, botao);
            }
            // Outside the creation block on purpose: a button kept from an earlier visit also
            // takes the bed's present colour.
            botao->setIcon(WS_UNIDADE::glifo(situacao));
            botao->setIconSize(QSize(28, 28));
            // Keeps the state as text on the button, since it cannot be read back from the icon.
            botao->setProperty("situacao", situacao);
        }
    }
}
