/*
 * Builds four scrolling tabs of data-bound controls from the lesion catalogue and keeps them in
 * maps by column or box name. The rules find controls only through those maps, so they can run
 * once the constructor has built the pages. aplicaDependencias follows the current row's flags,
 * while estadoInicial sets a fixed look without reading the row. The constructor calls neither:
 * the owning screen must run aplicaDependencias again whenever the row or one of its flags
 * changes.
 */
#include "inpatient/wounds/xPaginasLesao.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "inpatient/wounds/xCaixaLesao.h"
#include "inpatient/wounds/xCatalogoLesao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"

namespace {
namespace WS_UNIDADE {

using wounds::CampoCatalogoLesao;
using wounds::PaginaLesao;
using wounds::TipoCampoLesao;

constexpr int ColunasMarcas = 3;
// The room a page's boxes have beside the body map and the lesion list, on the desk of a
// 1366-px screen with the page's vertical scroll bar showing: a box asks for no more, so
// that the page scrolls only downwards.
constexpr int LarguraPagina = 590;

// Room an option's caption leaves for the box's frame, the choice's frame and its button.
constexpr int MolduraEscolha = 70;

// The boxes a screen's rules reach by name; the others are named by their caption.
QString nomeGrupo(const QString& titulo)
{
    if (titulo == QStringLiteral("Característica do Estoma"))
        return QStringLiteral("GrupoCaractEstoma");
    if (titulo == QStringLiteral("Prescrição do Estoma"))
        return QStringLiteral("GrupoPrescEstoma");
    return titulo.trimmed();
}

// The longest caption decides first: one option over 45 characters puts the whole choice in a
// single column. Otherwise up to four options stand side by side and longer lists use three
// columns, so seven short options give 3.
int colunasEscolha(const CampoCatalogoLesao& c)
{
    const auto n = c.listaOpcoes().size();
    int maior = 0;
    for (const wounds::OpcaoLesao& o : c.listaOpcoes())
        maior = std::max(maior, int(o.legenda.size()));
    if (maior > 45)
        return 1;
    return n <= 4 ? int(n) : 3;
}

// Each dependent control with the flag that governs it.
struct Dependencia {
    const char* marca;
    const char* dependente;
    bool visibilidade;   // false: enabled state
};

// A flag that governs two controls takes two rows, as TLQUEIMADURA does. Each dependent must be a
// column of the catalogue, because the rules use the control they look up without testing it for
// null.
const Dependencia dependencias[] = {
    {"TLQUEIMADURA", "ETIOLOGIA", true},    {"TLQUEIMADURA", "GRAU_QUEIMADURA", true},
    {"TLTRAUMATICA", "TRAUMATICA", true},   {"TLULCERAP", "ULCERAPRESSAO", true},
    {"TLPDIABETICO", "PEDIABETICO", true},  {"TLVASCULOGENICA", "VASCULOGENICA", true},
    {"TLOSTOMIA", "OSTOMIA", true},         {"ASPOUTRO", "ASPOUTROEDIT", false},
    {"PPERIOSTOUTROS", "PPERIOSTOUTROEDIT", false},
};

}  // namespace WS_UNIDADE
}  // namespace

namespace wounds {

PaginasLesao::PaginasLesao(db::DataSource* lesoes, const OpcoesPaginasLesao& opcoes, QWidget* parent)
    : QTabWidget(parent), lesoes_(lesoes), opcoes_(opcoes)
{
    setObjectName(opcoes.nome);
    addTab(criaPagina(int(PaginaLesao::Tipo)), QStringLiteral("Tipo de Lesão"));
    addTab(criaPagina(int(PaginaLesao::Caracteristica)), QStringLiteral("Caracteristica da Lesão"));
    addTab(criaPagina(int(PaginaLesao::Prescricao)), QStringLiteral("Prescrição"));
    addTab(criaPagina(int(PaginaLesao::Observacao)), opcoes.tituloObservacao);
}

// Walks the whole catalogue, keeps this page's entries and opens a new box whenever the group
// changes. Entries of one group must therefore follow each other: a caption that came back later
// would open a second box and take over the first one's name in grupos_.
QWidget* PaginasLesao::criaPagina(int pagina)
{
    namespace u = WS_UNIDADE;
    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    rolagem->setWidget(conteudo);
    auto* v = new QVBoxLayout(conteudo);
    const QMargins margens = v->contentsMargins();
    // Page margins come off the room first: with 9 pixels on each side, 590 leaves 572 for a box.
    const int limite = u::LarguraPagina - margens.left() - margens.right();

    QWidget* caixa = nullptr;
    const char* grupoAtual = "";
    QList<PecaCaixaLesao> pecas;
    // Arranges a box only when its pieces are all known, then empties the list for the next one.
    // The first call finds no box yet and arranges nothing.
    const auto fechaCaixa = [&] {
        if (caixa)
            ArrumaCaixaLesao(caixa, pecas, u::ColunasMarcas, limite);
        pecas.clear();
    };
    for (const CampoCatalogoLesao& c : CatalogoLesao()) {
        if (int(c.pagina) != pagina)
            continue;
        // A null group means a box without caption, so two nulls match and a null never matches a
        // caption. Captions are compared by text, not by pointer. With no box open yet the answer
        // is false, which makes the first entry create one.
        const bool mesmoGrupo = caixa && ((!c.grupo && !grupoAtual) || (c.grupo && grupoAtual && qstrcmp(c.grupo, grupoAtual) == 0));
        if (!mesmoGrupo) {
            fechaCaixa();
            if (c.grupo) {
                const QString titulo = QString::fromUtf8(c.grupo);
                auto* g = new QGroupBox(titulo);
                g->setObjectName(u::nomeGrupo(titulo));
                grupos_.insert(g->objectName(), g);
                caixa = g;
            } else {
                caixa = new QWidget;
            }
            v->addWidget(caixa);
            grupoAtual = c.grupo;
        }
        const QString coluna = QString::fromLatin1(c.coluna);
        const QString legenda = QString::fromUtf8(c.legenda);
        QWidget* controle = nullptr;
        QLabel* rotulo = nullptr;
        int colunasEscolha = 0;
        switch (c.tipo) {
        case TipoCampoLesao::Marca:
            controle = new ui::DBCheckBox(legenda, lesoes_, coluna, caixa);
            break;
        case TipoCampoLesao::Escolha: {
            auto* g = new ui::DBRadioGroup(legenda, caixa);
            QStringList legendas, codigos;
            for (const OpcaoLesao& o : c.listaOpcoes()) {
                // Codes and captions are filled in step, since the radio group pairs them by
                // position.
                codigos << o.codigo;
                legendas << QuebraLegendaLesao(o.legenda, g->fontMetrics(), limite - u::MolduraEscolha);
            }
            g->setItems(legendas, codigos);
            colunasEscolha = u::colunasEscolha(c);
            g->setColumns(colunasEscolha);
            g->bind(lesoes_, coluna);
            escolhas_.append(g);
            // The choice goes into the same map as the caption boxes, so grupo() also finds it by
            // its component name.
            grupos_.insert(c.nomeComponente(), g);
            controle = g;
            break;
        }
        case TipoCampoLesao::Quantidade:
        case TipoCampoLesao::Texto:
            if (!legenda.isEmpty()) {
                rotulo = new QLabel(legenda, caixa);
                rotulos_.insert(coluna, rotulo);
            }
            controle = new ui::DBEdit(lesoes_, coluna, caixa);
            break;
        case TipoCampoLesao::Memo:
            controle = new ui::DBMemo(lesoes_, coluna, caixa);
            break;
        }
        // The label stays null for flags, choices and memos, and for a quantity or text whose
        // caption is empty.
        pecas.append({controle, rotulo, c.tipo, colunasEscolha});
        controle->setObjectName(c.nomeComponente());
        if (opcoes_.somenteLeitura)
            if (auto* dc = dynamic_cast<ui::DataControl*>(controle))
                dc->setDataReadOnly(true);
        controles_.insert(coluna, controle);
    }
    // No further group follows the last box to close it, so it is arranged here.
    fechaCaixa();
    // The stretch keeps the boxes at the top of the page. The observation page goes without it, so
    // its box gets the spare height.
    if (pagina != int(PaginaLesao::Observacao))
        v->addStretch(1);
    // The page has no parent yet; addTab in the constructor takes ownership of it.
    return rolagem;
}

// Only the text "S" counts as checked. An empty set counts as unchecked except during an insert,
// when the new row's own values are read; an unknown column is unchecked too.
bool PaginasLesao::marcado(const char* coluna) const
{
    db::DataSet* d = lesoes_ ? lesoes_->dataSet() : nullptr;
    if (!d || d->state() == db::State::Inactive || (d->isEmpty() && d->state() != db::State::Insert))
        return false;
    db::Field* f = d->findField(QString::fromLatin1(coluna));
    return f && f->asString() == QLatin1String("S");
}

void PaginasLesao::estadoInicial()
{
    // Of the controls ruled by visibility, only the TLOSTOMIA one starts shown, matching the two
    // stoma boxes below.
    for (const WS_UNIDADE::Dependencia& dep : WS_UNIDADE::dependencias) {
        QWidget* w = controle(QString::fromLatin1(dep.dependente));
        if (dep.visibilidade)
            w->setVisible(QLatin1String(dep.marca) == QLatin1String("TLOSTOMIA"));
        else
            w->setEnabled(true);
    }
    grupo(QStringLiteral("GrupoCaractEstoma"))->setVisible(true);
    grupo(QStringLiteral("GrupoPrescEstoma"))->setVisible(true);
    controle(QStringLiteral("TIPOSOLUCAO"))->setEnabled(false);
    controle(QStringLiteral("QUANTSOLUCAO"))->setEnabled(false);
}

void PaginasLesao::aplicaDependencias()
{
    // Both outcomes are set on every run, so nothing is left over from the previous row and the
    // order of the table does not matter.
    for (const WS_UNIDADE::Dependencia& dep : WS_UNIDADE::dependencias) {
        QWidget* w = controle(QString::fromLatin1(dep.dependente));
        const bool m = marcado(dep.marca);
        if (dep.visibilidade)
            w->setVisible(m);
        else
            w->setEnabled(m);
    }
    const bool estoma = marcado("TLOSTOMIA");
    grupo(QStringLiteral("GrupoCaractEstoma"))->setVisible(estoma);
    grupo(QStringLiteral("GrupoPrescEstoma"))->setVisible(estoma);
    const bool soro = marcado("SLSOROFISI");
    // Either cleaning flag enables the two solution fields, but showing them depends on SLSOROFISI
    // alone.
    const bool limpeza = soro || marcado("SLPROTOSAN");
    controle(QStringLiteral("TIPOSOLUCAO"))->setEnabled(limpeza);
    controle(QStringLiteral("QUANTSOLUCAO"))->setEnabled(limpeza);
    for (const char* c : {"TIPOSOLUCAO", "QUANTSOLUCAO"})
        controle(QString::fromLatin1(c))->setVisible(soro);
    // The caption is a separate label beside the field, so hiding the field would leave it
    // standing alone.
    rotulo(QStringLiteral("QUANTSOLUCAO"))->setVisible(soro);
    // The size only applies to the plate.
    db::DataSet* d = lesoes_ ? lesoes_->dataSet() : nullptr;
    // The state is tested before the field is read, with the same empty-row rule as marcado. Only
    // code "1" of ALGINATOS shows the size.
    const bool placa = d && d->state() != db::State::Inactive && !(d->isEmpty() && d->state() != db::State::Insert) &&
                       d->field(QStringLiteral("ALGINATOS")).asString() == QLatin1String("1");
    controle(QStringLiteral("ALGINATOSTAMANHO"))->setVisible(placa);
}

}  // namespace wounds
