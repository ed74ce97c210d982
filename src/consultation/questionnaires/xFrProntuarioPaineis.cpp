// Building the sections of the record frame: one collapsible panel per active section,
// a label and an input per answer, at the positions the questions give.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xPainelCategoria.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Leaving an answer control saves it.
class SaidaResposta : public QObject {
public:
    // The control is also the filter's QObject parent, so the filter is deleted with it.
    SaidaResposta(QWidget* controle, TFrProntuarios* frame) : QObject(controle), controle_(controle), frame_(frame) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // The save runs here, before the control handles the event, which is then passed on
        // through the base class and not consumed.
        if (evento->type() == QEvent::FocusOut)
            ui::guarded([&] { frame_->Edit1Exit(controle_); });
        return QObject::eventFilter(alvo, evento);
    }

private:
    QWidget* controle_;
    TFrProntuarios* frame_;
};

struct Opcao {
    int id = 0;
    QString texto;
};

// Texts are trimmed because montaControle compares them with the trimmed stored answer. Ordering
// by key keeps the options in the same order at each load.
std::vector<Opcao> opcoesDe(int pergunta)
{
    std::vector<Opcao> opcoes;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT ID_PRONT_RESP, PRONT_RESPOSTA FROM PRONTUARIO_RESPOSTA\n"
                            "WHERE ID_PRONT_PERG = :ID_PRONT_PERG ORDER BY ID_PRONT_RESP"));
    q.param(QStringLiteral("ID_PRONT_PERG")).setValue(pergunta);
    q.execute();
    while (q.next())
        opcoes.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return opcoes;
}

// Null becomes 0, which montaControle reads as "not given" for a position or size, so its own
// default applies.
int numero(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}

void corDeResposta(QWidget* w)
{
    QPalette p = w->palette();
    // The constant beside this line is in blue-green-red order: its C5 is the blue part here.
    p.setColor(QPalette::Base, QColor(0xE2, 0xE2, 0xC5));   // $C5E2E2
    w->setPalette(p);
}

// Copies the current row into a plain value. A preview leaves IdPront at 0 and the answer null, so
// nothing can be saved and the question's default answer is shown.
RespostaFrame leResposta(db::DataSet& ds, bool previa)
{
    RespostaFrame r;
    auto v = [&ds](const char* nome) { return ds.field(QString::fromLatin1(nome)).value(); };
    if (!previa) {
        r.IdPront = ds.field(QStringLiteral("ID_PRONT")).asInteger();
        r.IdResposta = v("ID_PRONT_RESP");
        r.Resposta = v("PRONT_RESPOSTA");
        r.User1 = v("USER1");
    }
    r.IdPergunta = ds.field(QStringLiteral("ID_PRONT_PERG")).asInteger();
    r.Grupo = ds.field(QStringLiteral("PRONT_PERG_GRUPO")).asInteger();
    r.Descricao = ds.field(QStringLiteral("PRONT_PERG_DESCRICAO")).asString();
    // Trimmed because montaControle decides by the first character; a leading blank would leave
    // the question without an input.
    r.Tipo = ds.field(QStringLiteral("PRONT_PERG_TIPO")).asString().trimmed();
    r.Altura = v("ALTURA");
    r.Largura = v("LARGURA");
    r.Esquerdo = v("ESQUERDO");
    r.Topo = v("TOPO");
    r.Obrigatorio = ds.field(QStringLiteral("OBRIGATORIO")).asString();
    r.RespostaPadrao = v("RESPOSTAPADRAO");
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

// The rows are copied out before any control is built, so the steps and option queries that follow
// do not depend on this cursor. The data set stays open afterwards: the next call closes it before
// changing its parameters, and MontaPaineis closes it at the end.
std::vector<RespostaFrame> TFrProntuarios::respostasDaSecao(int secao, bool previa)
{
    using namespace WS_UNIDADE;
    std::vector<RespostaFrame> lista;
    db::DataSet& ds = previa ? *Perguntas : *Prontuario;
    ds.close();
    ds.param(QStringLiteral("GRUPO")).setValue(secao);
    if (!previa)
        ds.param(QStringLiteral("CPS")).setValue(Cps);
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        lista.push_back(leResposta(ds, previa));
    return lista;
}

// Fixes the patient, reads the model's sections, then builds one panel for each with its answers.
// The patient comes first because CarregaFotoPaciente takes the code from Dados->Paciente; a
// preview touches neither patient nor photo.
void TFrProntuarios::MontaPaineis(bool previa)
{
    if (!previa) {
        db::DataSet& cps1 = *Dados->CPS1;
        if (cps1.active() && !cps1.isEmpty())
            Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
        CarregaFotoPaciente();
    }
    Alterou = false;
    vw_prontuario->close();
    vw_prontuario->param(QStringLiteral("GRUPO")).setValue(GrupoPai);
    vw_prontuario->open();
    struct Secao {
        int id;
        QString descricao;
    };
    std::vector<Secao> secoes;
    // The row whose PAI is 0 is the model itself and gives the title; the others become sections,
    // in query order.
    for (vw_prontuario->first(); !vw_prontuario->eof(); vw_prontuario->next()) {
        const QString descricao = vw_prontuario->field(QStringLiteral("GRUPO_DESCRICAO")).asString();
        if (vw_prontuario->field(QStringLiteral("PAI")).asInteger() == 0)
            LabelTitulo->setText(descricao);
        else
            secoes.push_back({vw_prontuario->field(QStringLiteral("ID_GRUPO")).asInteger(), descricao});
    }
    vw_prontuario->close();
    for (const Secao& s : secoes) {
        auto* painel = new TPainelCategoria(s.descricao, CategoryPanelGroup1->widget());
        // primeiraDaUltimaSecao reads the section id back from this name by cutting its first five
        // characters, so the prefix must keep that length.
        painel->setObjectName(QStringLiteral("Secao") + QString::number(s.id));
        // Inserting before the column's last item keeps that item below the panels, and the panels
        // in section order.
        colunaPaineis_->insertWidget(colunaPaineis_->count() - 1, painel);
        // Running height inside the panel: montaControle places a question without a Topo here and
        // moves it on after each question.
        int v = 4;
        for (const RespostaFrame& r : respostasDaSecao(s.id, previa)) {
            // The step sees the stored answer, not a default the control may show. It is skipped
            // in a preview because it can write to the attendance.
            if (ModoRisco() && !previa && ModoRiscoPassos.PassoResposta)
                ModoRiscoPassos.PassoResposta(*this, r, s.descricao);
            montaControle(*painel, r, v);
        }
        // One text question without a Topo moves v from 4 to 40 (label 16, input 20), so Tag
        // becomes 80.
        painel->Tag = v + 40;
    }
    Prontuario->close();
    Perguntas->close();
}

// Places the label, then the input its type asks for. A Topo of 1 or more fixes the position: with
// Topo 100 the label is at 100 and a line edit at 116, leaving v at 136. Otherwise the question
// starts at v. Sizes below 1 take the type's own default.
void TFrProntuarios::montaControle(TPainelCategoria& painel, const RespostaFrame& r, int& v)
{
    using namespace WS_UNIDADE;
    QWidget* area = painel.Conteudo();
    const int topo = numero(r.Topo);
    const int esquerdo = numero(r.Esquerdo);
    const int largura = numero(r.Largura);
    const int altura = numero(r.Altura);
    const bool comTopo = topo >= 1;
    const QString chave = QString::number(r.IdPergunta);

    auto* rotulo = new QLabel(r.Descricao, area);
    rotulo->setObjectName(QStringLiteral("Rotulo_") + chave);
    rotulo->adjustSize();
    const int topoRotulo = comTopo ? topo : v;
    rotulo->move(esquerdo, topoRotulo);
    const int base = topoRotulo + 16;
    const QString resposta = r.Resposta.toString();
    QWidget* entrada = nullptr;
    // An empty type becomes a blank and falls to the default case, which shows the label alone.
    const char tipo = r.Tipo.isEmpty() ? ' ' : r.Tipo.front().toLatin1();
    switch (tipo) {
    case 'N':
    case 'S':
    case 'I':
    case 'D':
    case 'H':
    case 'A': {
        auto* edit = new QLineEdit(area);
        corDeResposta(edit);
        int padrao = 120;
        QString mascara;
        if (tipo == 'D') {
            padrao = 75;
            mascara = QStringLiteral("!99/99/0099;1;_");
        } else if (tipo == 'H') {
            padrao = 40;
            mascara = QStringLiteral("!99:99;1;_");
        } else if (tipo == 'A') {
            padrao = 115;
            mascara = QStringLiteral("!99/99/0099 99:99;1;_");
        }
        if (!mascara.isEmpty()) {
            const ui::EditMask m(mascara);
            edit->setInputMask(m.qtInputMask());
            // Edit1Exit needs this same mask to turn the displayed text back into the stored
            // value.
            edit->setProperty("MascaraResposta", mascara);
            edit->setText(m.textFor(resposta));
        } else {
            edit->setText(resposta);
        }
        edit->setGeometry(esquerdo < 1 ? 1 : esquerdo, comTopo ? topo + 16 : base, largura < 1 ? padrao : largura, 20);
        // textEdited fires for typing and not for setText, so filling the field does not mark a
        // change.
        ui::connect(edit, &QLineEdit::textEdited, this, [this] { Alterou = true; });
        v = base + 20;
        entrada = edit;
        break;
    }
    case 'T': {
        auto* memo = new QPlainTextEdit(area);
        corDeResposta(memo);
        // The default answer replaces a null answer, not one stored as empty text. It is only
        // shown: the signal is connected after the text is set, so Alterou stays false and nothing
        // is saved until the user changes it.
        memo->setPlainText(r.Resposta.isNull() ? r.RespostaPadrao.toString() : resposta);
        const int h = altura < 1 ? 180 : altura;
        memo->setGeometry(esquerdo < 1 ? 0 : esquerdo, comTopo ? topo + 16 : base,
                          largura < 1 ? qMax(painel.width(), CategoryPanelGroup1->viewport()->width()) - 10 : largura, h);
        ui::connect(memo, &QPlainTextEdit::textChanged, this, [this] { Alterou = true; });
        v = base + h;
        entrada = memo;
        break;
    }
    case 'R': {
        const std::vector<Opcao> opcoes = opcoesDe(r.IdPergunta);
        auto* grupo = new QGroupBox(area);
        auto* botoes = new QButtonGroup(grupo);
        auto* coluna = new QVBoxLayout(grupo);
        coluna->setContentsMargins(4, 2, 4, 2);
        coluna->setSpacing(0);
        int escolhida = -1;
        for (size_t k = 0; k < opcoes.size(); ++k) {
            // The stored key decides, and the text is compared only when there is no key. A key
            // that matches no option leaves all of them unchecked, even if the text would match.
            // The first match wins.
            const bool pelaChave = !r.IdResposta.isNull() && r.IdResposta.toInt() == opcoes[k].id;
            if (escolhida < 0 && (pelaChave || (r.IdResposta.isNull() && !resposta.trimmed().isEmpty() &&
                                                opcoes[k].texto == resposta.trimmed())))
                escolhida = int(k);
        }
        for (size_t k = 0; k < opcoes.size(); ++k) {
            auto* b = new QRadioButton(opcoes[k].texto, grupo);
            b->setObjectName(QStringLiteral("Opcao_") + QString::number(opcoes[k].id));
            // Edit1Exit stores this key together with the button's text.
            b->setProperty("ID_PRONT_RESP", opcoes[k].id);
            b->setChecked(int(k) == escolhida);
            botoes->addButton(b, int(k));
            coluna->addWidget(b);
        }
        const bool semAltura = altura < 1;
        // Three options and no Altura give 40 + 15 * 3 = 85.
        int h = semAltura ? 40 : altura;
        if (semAltura)
            h += 15 * int(opcoes.size());
        const int topoGrupo = comTopo ? topo + 14 : base;
        grupo->setGeometry(esquerdo < 1 ? 1 : esquerdo, topoGrupo, largura < 1 ? 250 : largura, h);
        // The choice is complete when it is made: it is stored at once, key and text.
        ui::connect(botoes, &QButtonGroup::idClicked, this, [this, grupo](int) {
            Alterou = true;
            Edit1Exit(grupo);
        });
        // Three options with neither Topo nor Altura, starting at v = 4: base is 20, the group
        // spans 20 to 105, and v becomes 20 + 30 + 75 = 125.
        v = comTopo ? topoGrupo + 5 : base + 30;
        if (semAltura)
            v += 25 * int(opcoes.size());
        entrada = grupo;
        break;
    }
    case 'L': {
        auto* lista = new QComboBox(area);
        lista->setEditable(true);
        // The blank first item lets the user empty the answer. As the box is editable, a stored
        // text that is not among the options is still shown.
        QStringList itens{QString()};
        for (const Opcao& o : opcoesDe(r.IdPergunta))
            itens << o.texto;
        lista->addItems(itens);
        lista->setCurrentText(resposta);
        lista->setGeometry(esquerdo < 1 ? 1 : esquerdo, comTopo ? topo + 16 : base, largura < 1 ? 200 : largura, 30);
        // Connected after the text is set, so that loading does not count as a change.
        ui::connect(lista, &QComboBox::currentTextChanged, this, [this] { Alterou = true; });
        v = comTopo ? topo + 16 + 20 : base + 30;
        entrada = lista;
        break;
    }
    case 'C':
        // Returns early because CriarTipoCheck sets the name, key and exit filter itself.
        CriarTipoCheck(comTopo ? topo + 15 : base, painel, r, esquerdo < 1 ? 1 : esquerdo, largura < 1 ? 18 : largura);
        v = base;
        return;
    default:
        v = base;   // no input of its own: the label alone
        return;
    }
    entrada->setObjectName(QStringLiteral("Resposta_") + chave);
    // The key by which Edit1Exit finds the row to update; without it the answer is never saved.
    entrada->setProperty("ID_PRONT", r.IdPront);
    ligaSaida(entrada);
}

// A null answer takes the default, ticked when it begins with S in either case ("sim", "S"). A
// stored answer ticks the box only if it is exactly "Sim". A default shown this way is not saved
// until the box is clicked and left.
void TFrProntuarios::CriarTipoCheck(int xTop, TPainelCategoria& painel, const RespostaFrame& r, int esquerdo,
                                    int largura)
{
    auto* caixa = new QCheckBox(painel.Conteudo());
    caixa->setObjectName(QStringLiteral("Resposta_") + QString::number(r.IdPergunta));
    const QString padrao = r.RespostaPadrao.toString().trimmed().toUpper();
    if (r.Resposta.isNull() && !padrao.isEmpty())
        caixa->setChecked(padrao.startsWith(QLatin1Char('S')));
    else
        caixa->setChecked(TextoMarcado(r.Resposta.toString()));
    caixa->setGeometry(esquerdo, xTop, largura, caixa->sizeHint().height());
    caixa->setProperty("ID_PRONT", r.IdPront);
    // clicked fires on the user's action, not on setChecked. The save itself waits until the box
    // loses focus.
    ui::connect(caixa, &QCheckBox::clicked, this, [this] { Alterou = true; });
    ligaSaida(caixa);
}

void TFrProntuarios::ligaSaida(QWidget* controle)
{
    controle->installEventFilter(new WS_UNIDADE::SaidaResposta(controle, this));
}
