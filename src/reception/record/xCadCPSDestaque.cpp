// The fields the attendance's plan requires (the plan's "Cadastro de Atendimento" flags)
// and the colouring of the data fields as the focus moves between them.
#include <QApplication>
#include <QComboBox>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRichEdit.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

namespace {

// MudaCorObrigatorio leaves optional fields white; they turn to kSemFoco at the next
// DestacaCampoFocado, which repaints the form's data fields.
const QColor kFocado(223, 238, 247);
const QColor kSemFoco(226, 226, 197);

void pintaCampo(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    // pintaCampos comes through here for each data field, so one already in its colour leaves
    // before setPalette and its needless repaint.
    if (p.color(QPalette::Base) == cor)
        return;
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

}  // namespace

QString TCad_CPS::textoDe(db::DataSet& ds, const char* coluna)
{
    // A closed or empty dataset and a missing column all read as empty text, so a plan flag that
    // cannot be read differs from "1" and its field counts as optional.
    if (!ds.active() || ds.isEmpty())
        return {};
    db::Field* f = ds.findField(QLatin1String(coluna));
    return f ? f->asString().trimmed() : QString();
}

bool TCad_CPS::campoDeDados(const QWidget* w)
{
    // The four kinds of control the focus colouring walks: data edits, rich edits, combo
    // boxes and lookup combo boxes.
    return qobject_cast<const ui::DBEdit*>(w) || qobject_cast<const ui::DBRichEdit*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// Reads the row Convenio stands on without moving it, so the plan must be positioned first. The
// outcome is kept in each control's "Tag" property, from which pintaCampos later restores the
// colour. With no plan text the old Tags stay, and pintaCampos ignores them.
void TCad_CPS::MudaCorObrigatorio()
{
    if (priv->w_Convenio->text().isEmpty())
        return;
    TDados& d = *Dados;
    db::DataSet& conv = *d.Convenio;
    db::DataSet& cps = *d.CPS1;
    const bool orcamento = textoDe(cps, "A_SITUACAO") == QLatin1String("5");
    const QString tipo = textoDe(cps, "CODIGOPLA");
    const bool tiss = textoDe(conv, "FROMCONVENIO") == QLatin1String("9");
    const struct {
        const char* flag;
        QWidget* controle;
    } pares[] = {{"KCA_DATAFAT", w_Data},         {"KCA_HORA", priv->w_Hora},          {"KCMATRICULA", priv->w_Matricula},
                 {"KCA_GUIA", w_Guia},            {"KCA_ULTPAGTO", priv->w_UltPagto},  {"KCDATASAIDA", w_DataSaida},
                 {"KCHORASAIDA", priv->w_HoraSaida},    {"KCSOLTIPO", priv->w_SolTipo},      {"KCSOLCREMEB", priv->w_RCM},
                 {"KCESPECIALIDADE", priv->w_Especialidade}, {"KCSOLDATA", priv->w_DataSol}, {"KCSOLCNPJ", priv->w_SolCNPJ},
                 {"KCPRINCIPAL", w_CodAtend},     {"KCPORIGEM", priv->w_Origem},       {"KCA_PRODUTO", priv->w_Produto},
                 {"KC_PLANO", priv->w_Plano}};
    for (const auto& p : pares) {
        const bool marcado = textoDe(conv, p.flag) == QLatin1String("1");
        bool obrigatorio = marcado && !orcamento;
        // w_Origem depends on CODIGOPLA and not on the situation: with A_SITUACAO "5", KCPORIGEM
        // "1" and CODIGOPLA "3" it is still required, while the other flagged fields are not.
        // w_Guia is let off when FROMCONVENIO is "9", even if KCA_GUIA is "1".
        if (p.controle == priv->w_Origem)
            obrigatorio = marcado && (tipo == QLatin1String("3") || tipo == QLatin1String("7"));
        else if (p.controle == w_Guia && tiss)
            obrigatorio = false;
        p.controle->setProperty("Tag", obrigatorio ? 1 : 0);
        pintaCampo(p.controle, obrigatorio ? priv->CorObrigatorio : QColor(Qt::white));
    }
    w_Guia->setToolTip(tiss ? QStringLiteral("Numeração na Impressão ou Gravação da Guia TISS") : QString());
}

void TCad_CPS::pintaCampos(const QColor& focado, const QColor& opcional)
{
    const bool comPlano = !priv->w_Convenio->text().isEmpty();
    QWidget* foco = QApplication::focusWidget();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!campoDeDados(w))
            continue;
        // The order of the tests is the priority: a required field gives up its colour while
        // focused and regains it from its Tag afterwards.
        if (w == foco)
            pintaCampo(w, focado);
        else if (w->property("Tag").toInt() != 0 && comPlano)
            pintaCampo(w, priv->CorObrigatorio);
        else
            pintaCampo(w, opcional);
    }
}

void TCad_CPS::DestacaCampoFocado(QObject* sender)
{
    (void)sender;   // every field is coloured, whichever one's event fired
    pintaCampos(kFocado, kSemFoco);
}

void TCad_CPS::w_MatriculaExit()
{
    posicionaConvenioDoAtendimento();
    DestacaCampoFocado(priv->w_Matricula);
}

void TCad_CPS::posicionaConvenioDoAtendimento()
{
    db::DataSet& conv = *Dados->Convenio;
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    const QVariant plano = cps.field(QStringLiteral("CONVENIO")).value();
    if (!conv.active())
        conv.open();
    // Emptiness is tested first so that no field is read without a row; locate runs only when the
    // plan differs, since the dataset is shared.
    if (conv.isEmpty() || conv.field(QStringLiteral("CONVENIO")).value() != plano)
        conv.locate(QStringLiteral("CONVENIO"), plano);
}
