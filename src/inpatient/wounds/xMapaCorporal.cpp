#include "inpatient/wounds/xMapaCorporal.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Background.h"

namespace {
namespace WS_UNIDADE {

const QString CampoParte = QStringLiteral("PARTEDOCORPO");
const QString CampoNome = QStringLiteral("NomeParteCorpo");

bool temLinha(const db::DataSet* d)
{
    return d && d->state() != db::State::Inactive && !d->isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

namespace wounds {

TMapaCorporal::TMapaCorporal(const OpcoesMapa& opcoes, QWidget* parent) : QWidget(parent), opcoes_(opcoes)
{
    // As wide as its tabs ask to show the wider picture whole, no wider: the body's right
    // side is never cut off, and the screen keeps the rest of its width.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Cabecalho = new QLabel(QStringLiteral("Parte do Corpo"), this);
    Cabecalho->setObjectName(QStringLiteral("Cabecalho"));
    Cabecalho->setFixedHeight(opcoes.alturaCabecalho);
    Cabecalho->setAlignment(Qt::AlignCenter);
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    Cabecalho->setFont(negrito);
    // The caption in the colour that reads on the installation's header colour.
    ui::paintBackground(Cabecalho, opcoes.fundoCabecalho);
    layout->addWidget(Cabecalho);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(opcoes.nomeAbas);
    PageControl->setStyleSheet(QStringLiteral("QTabBar::tab { height: 40px; }"));
    layout->addWidget(PageControl, 1);

    for (const Figura f : {Figura::Frente, Figura::Costas}) {
        auto* aba = new QWidget;
        aba->setObjectName(f == Figura::Frente ? QStringLiteral("TabFrente") : QStringLiteral("TabCostas"));
        auto* imagem = new QLabel(aba);
        imagem->setObjectName(f == Figura::Frente ? QStringLiteral("Image1") : QStringLiteral("Image2"));
        imagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        imagem->move(0, 0);
        // The regions' buttons lie over the picture at its own pixels: the page asks for
        // the picture's whole width (its height follows the room the screen gives).
        const QSize tamanho = figuras_.figura(f).size();
        imagem->resize(tamanho);
        aba->setMinimumWidth(tamanho.width());
        (f == Figura::Frente ? Image1 : Image2) = imagem;
        PageControl->addTab(aba, f == Figura::Frente ? QStringLiteral("Frente") : QStringLiteral("Costas"));
        for (const RegiaoCorpo& r : RegioesCorpo()) {
            PontoQuente ponto = r.semente(f);
            if (f == Figura::Frente && opcoes.disposicao == DisposicaoMapa::Prevencao)
                ponto = PontoFrentePrevencao(r);
            if (ponto.existe())
                criaBotao(aba, ponto, r.numero, f, r.semente(f).semente());
            if (f == Figura::Costas && r.costasExtra.existe()) {
                PontoQuente extra = r.costasExtra;
                QToolButton* b = criaBotao(aba, extra, r.numero, f, r.costas.semente());
                b->setObjectName(opcoes.nomeBotaoExtra);
                Botoes.remove(QString::fromLatin1(extra.componente));
                Botoes.insert(opcoes.nomeBotaoExtra, b);
            }
        }
    }
    // The whole area of a region answers a click, not only its small button.
    if (opcoes.clicavel)
        for (QLabel* imagem : {Image1, Image2}) {
            imagem->installEventFilter(this);
            imagem->setCursor(Qt::PointingHandCursor);
        }
    atualizaFiguras();
}

bool TMapaCorporal::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && (alvo == Image1 || alvo == Image2)) {
        const auto* clique = static_cast<QMouseEvent*>(evento);
        if (clique->button() == Qt::LeftButton) {
            const Figura figura = alvo == Image1 ? Figura::Frente : Figura::Costas;
            const int numero = RegiaoNoPonto(figura, clique->position().toPoint());
            if (const RegiaoCorpo* r = RegiaoPorNumero(numero); r && RegiaoDoSexo(numero, sexo_)) {
                emit regiaoClicada(numero, figura, r->semente(figura).semente());
                return true;
            }
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

QToolButton* TMapaCorporal::criaBotao(QWidget* aba, const PontoQuente& ponto, int numero, Figura figura, QPoint semente)
{
    auto* b = new QToolButton(aba);
    const QString nome = QString::fromLatin1(ponto.componente);
    b->setObjectName(nome);
    b->setProperty("Tag", numero);
    // Screen readers and the walks find a region by the name the lesion list shows.
    b->setAccessibleName(NomeParteCorpo(numero, LarguraNomeFicha));
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    b->setGeometry(ponto.retangulo());
    // A zero-wide button cannot be clicked: its region is reached through another one.
    b->setVisible(ponto.largura > 0 && ponto.altura > 0);
    b->setEnabled(opcoes_.clicavel);
    connect(b, &QToolButton::clicked, this, [this, numero, figura, semente] { emit regiaoClicada(numero, figura, semente); });
    Botoes.insert(nome, b);
    return b;
}

void TMapaCorporal::setSexo(const QString& sexo)
{
    sexo_ = sexo;
    for (QToolButton* b : std::as_const(Botoes)) {
        const bool clicavel = b->geometry().width() > 0 && b->geometry().height() > 0;
        b->setVisible(clicavel && RegiaoDoSexo(b->property("Tag").toInt(), sexo_));
    }
}

Figura TMapaCorporal::figuraAtiva() const
{
    return PageControl->currentIndex() == 0 ? Figura::Frente : Figura::Costas;
}

void TMapaCorporal::atualizaFiguras()
{
    Image1->setPixmap(QPixmap::fromImage(figuras_.frente));
    Image2->setPixmap(QPixmap::fromImage(figuras_.costas));
}

QString TMapaCorporal::textoRegiaoAtual() const
{
    if (!WS_UNIDADE::temLinha(lesoes_))
        return {};
    return lesoes_->field(WS_UNIDADE::CampoParte).asString();
}

bool TMapaCorporal::nomeAtualVazio() const
{
    if (!WS_UNIDADE::temLinha(lesoes_))
        return true;
    if (db::Field* nome = lesoes_->findField(WS_UNIDADE::CampoNome))
        return nome->asString().isEmpty();
    return NomeParteCorpo(textoRegiaoAtual()).isEmpty();
}

void TMapaCorporal::LimpaMapa()
{
    figuras_.limpa();
    atualizaFiguras();
}

void TMapaCorporal::PintaLesoes()
{
    const QString texto = textoRegiaoAtual();
    for (int n = PrimeiraRegiao; n <= UltimaRegiao; ++n)
        if (texto == QString::number(n))
            figuras_.pintaRegiao(n);
    atualizaFiguras();
}

void TMapaCorporal::PintaMapaLesoes()
{
    if (antesDePintar)
        antesDePintar();
    LimpaMapa();
    if (!lesoes_ || lesoes_->state() == db::State::Inactive)
        return;
    // The walk keeps the controls attached: each move raises the screen's data-change
    // handling, and the cursor ends on the last row.
    lesoes_->first();
    while (!lesoes_->eof()) {
        PintaLesoes();
        lesoes_->next();
    }
}

void TMapaCorporal::ApagaDestaque()
{
    figuras_.apagaDestaque();
    atualizaFiguras();
}

void TMapaCorporal::PintaDestaque()
{
    if (nomeAtualVazio())
        return;
    figuras_.apagaDestaque();
    const QString texto = textoRegiaoAtual();
    for (int n = PrimeiraRegiao; n <= UltimaRegiao; ++n)
        if (texto == QString::number(n))
            figuras_.destacaRegiao(n);
    atualizaFiguras();
}

}  // namespace wounds
