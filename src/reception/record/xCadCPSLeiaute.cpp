// The header rearranged when the user leaves the plan field, the PLANSERV attendance type,
// the guide number numbered by a plan's generator, the placeholders of guides without
// biometrics and the plan's eligibility page.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

#include "core/xRotinasChaves.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

// The PLANSERV attendance types as the combo lists them.
const QStringList kTiposPlanserv{
    "0-Outros",
    "1-Domiciliar (A)",
    "2-Remoção (B)",
    "C-Tratamento Seriado",
    "4-SADT(D)",
    "5-Consulta(Usar o P)",
    "E-Ambulatórial Clinico",
    "F-Ambulatório Cirurgico",
    "G-Ambulatórial Obstetrico",
    "H-Internação-Clinica",
    "I-Internação-Cirurgica",
    "J-Internação-Obstetrica",
    "S-Internação-SADT",
    "K-Hospital dia Cirurgico",
    "L-Hospital Dia Clinico",
    "M-Hospital Dia Obstétrico",
    "N-Pronto Socorro",
    "P-Consulta",
    "T-Suporte Mendicamentoso",
    "O-Ambulatório Oncologia",
    "Q-Programa de Endocrinopatia",
};

// The text shown for a stored code: the first row whose codes hold it.
QString textoTipoPlanserv(const QString& codigo)
{
    // Built once, on the first call. A row with two codes accepts the letter and the digit alike:
    // "A" and "1" both give "1-(A) Domiciliar", "P" and "5" both give "P-Consulta".
    static const struct {
        QStringList codigos;
        const char* texto;
    } tabela[] = {
        {{"0"}, "0-Outros"},
        {{"A", "1"}, "1-(A) Domiciliar"},
        {{"B", "2"}, "2-(B) Remoção"},
        {{"C"}, "C-Tratamento Seriado"},
        {{"D", "4"}, "4-(D) SADT"},
        {{"E"}, "E-Ambulatórial Clinico"},
        {{"F"}, "F-Ambulatório Cirurgico"},
        {{"G"}, "G-Ambulatórial Obstetrico"},
        {{"H"}, "H-Internação-Clinica"},
        {{"I"}, "I-Internação-Cirurgica"},
        {{"J"}, "J-Internação-Obstetrica"},
        {{"S"}, "S-Internação-SADT"},
        {{"K"}, "K-Hospital dia Cirurgico"},
        {{"L"}, "L-Hospital Dia Clinico"},
        {{"M"}, "M-Hospital Dia Obstétrico"},
        {{"T"}, "T-Suporte Medicamentoso"},
        {{"O"}, "O-Ambulatorial Oconlogia"},
        {{"N"}, "N-Pronto Socorro"},
        {{"P", "5"}, "P-Consulta"},
        {{"Q"}, "Q-Programa de Endocrinopatia"},
    };
    // The comparison is exact and case-sensitive, so "a" finds no row.
    for (const auto& linha : tabela)
        if (linha.codigos.contains(codigo))
            return QString::fromUtf8(linha.texto);
    // An empty or unlisted code gives an empty string, which tipoPlanserv shows as a blank combo.
    return {};
}

// The generator that numbers a plan kind's guides; empty for plans that do not.
QString geradorDaGuia(int tipoConvenio)
{
    // The name returned goes straight to ProximoCodigo in w_GuiaEnter. A new plan kind that
    // numbers its own guides needs a case here, otherwise its guide field stays open for typing.
    switch (tipoConvenio) {
    case 4: return QStringLiteral("geapguia");
    case 6: return QStringLiteral("gen_sulamerica_guia");
    case 13: return QStringLiteral("gen_particular_guia");
    case 30: return QStringLiteral("gen_petrobras_guia");
    default: return {};
    }
}

// Only web pages are opened: the address comes from the plan's registry row.
bool enderecoDePagina(const QUrl& url)
{
    // A host is required besides the scheme. An address typed without "http" in front parses as a
    // relative path with no scheme and no host, so it is refused, and so is a "file" address.
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (esquema == QLatin1String("http") || esquema == QLatin1String("https"));
}

}  // namespace

// Refills the attendance type combo and shows the stored TIPOATEND in it. It only reads the
// record: nothing here writes the field.
void TCad_CPS::tipoPlanserv()
{
    // The list is emptied first because this runs each time the user leaves the plan field with an
    // attendance open, and the items would otherwise pile up.
    w_TPAtend->clear();
    w_TPAtend->addItems(kTiposPlanserv);
    db::DataSet& cps = *Dados->CPS1;
    const QString shown = textoTipoPlanserv(textoDe(cps, "TIPOATEND"));
    // The text shown may be none of the items ("1-(A) Domiciliar"): the combo shows it as is.
    w_TPAtend->setEditable(true);
    // Filling an empty combo selects its first item, so without this "0-Outros" would look chosen.
    // Clearing the index also clears the edit text, so it has to come before setEditText, which in
    // turn works only once the combo is editable.
    w_TPAtend->setCurrentIndex(-1);
    w_TPAtend->setEditText(shown);
}

// Sets the guide caption and its buttons from the plan kind k: 99 gives "ASO", 13 gives "NF", and
// any other kind gives "Guia". RotuloColunaGuia later reads the caption back, so these texts must
// match the ones it compares.
void TCad_CPS::guiaPorTipoDeConvenio(int k)
{
    // Kind 99 returns before the widgets below are hidden, so they, the panel height and both
    // buttons keep the state they already had.
    if (k == 99) {
        priv->Label7->setText(QStringLiteral("ASO"));
        return;
    }
    for (QWidget* w : {priv->x_Rat, priv->w_Rat, priv->x_Rat1, priv->w_Rat1, priv->w_DataRat, priv->x_DataRat})
        w->hide();
    priv->Panel25->setFixedHeight(38);
    if (k == 13) {
        priv->Label7->setText(QStringLiteral("NF"));
        priv->SpeedButton13->show();
        priv->SpeedButtonGuia->hide();
        return;
    }
    priv->Label7->setText(QStringLiteral("Guia"));
    // MOSTRAGUIA works in reverse: "1" hides the guide buttons, while an empty or different value
    // leaves them showing. Company type 3 hides them whatever the plan says.
    const bool guia = textoDe(*Dados->Convenio, "MOSTRAGUIA") != QLatin1String("1") &&
                      textoDe(*Dados->Empresas, "TIPOEMPRESA") != QLatin1String("3");
    const int c = tipoAtendimento();
    priv->SpeedButton13->setVisible(guia);
    // The search by guide number needs attendance type 3 or 9 as well. With MOSTRAGUIA empty, a
    // company of type 1 and attendance type 2, SpeedButton13 shows and this button does not.
    priv->SpeedButtonGuia->setVisible(guia && (c == 3 || c == 9));
}

// Rearranges the header for the plan just left. The colours are set even with no attendance open;
// everything after the guard needs a current attendance row.
void TCad_CPS::w_ConvenioExit()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    pintaCampos(QColor(213, 255, 250), QApplication::palette().color(QPalette::Base));
    if (!cps.active() || cps.isEmpty())
        return;
    // This must come first: each textoDe(conv, ...) below, and the guide rules in
    // guiaPorTipoDeConvenio, read the row Convenio is standing on.
    posicionaConvenioDoAtendimento();
    db::DataSet& conv = *d.Convenio;
    itensDoConvenio(false);
    const bool validade = textoDe(conv, "MOSTRAVALIDADE") != QLatin1String("1");
    priv->w_Validade->setVisible(validade);
    priv->Label10->setVisible(validade);
    // An empty or non-numeric FROMCONVENIO becomes 0, which takes the ordinary "Guia" path.
    const int k = textoDe(conv, "FROMCONVENIO").toInt();
    guiaPorTipoDeConvenio(k);
    MudaCorObrigatorio();
    const int medico = textoDe(conv, "MEDICOPADRAO").toInt();
    // The plan's default doctor is filled in only while the attendance is being inserted, so
    // leaving the field on a stored attendance does not replace its doctor. Zero or empty means
    // the plan has no default.
    if (medico > 0 && cps.state() == db::State::Insert)
        cps.field(QStringLiteral("MEDRESP")).setValue(medico);
    // The hook is tested before the call because it may not be installed. A plan named "SUS" with
    // a kind other than 10 runs it too, although the group below shows for kind 10 only.
    if ((textoDe(conv, "A_NOME") == QLatin1String("SUS") || k == 10) && Ganchos_CadCPS().GrupoSUS1Click)
        Ganchos_CadCPS().GrupoSUS1Click(*this);
    // 9. The layout places the principal procedure beside the group when it shows.
    priv->w_grupoSUS->setVisible(k == 10);
    tipoPlanserv();
}

// Decides on each entry whether the guide number may be typed: it is locked when the plan has a
// generator and ProximoCodigo returns more than 1 for it.
void TCad_CPS::w_GuiaEnter()
{
    const QString gerador = geradorDaGuia(tipoConvenio());
    bool emUso = false;
    if (!gerador.isEmpty())
        emUso = ProximoCodigo(gerador) > 1;
    // Called with false as well, so a lock left by the previous plan is released when the new one
    // has no generator.
    w_Guia->setDataReadOnly(emUso);
    DestacaCampoFocado(w_Guia);
}

void TCad_CPS::w_GuiaDblClick()
{
    if (tipoConvenio() != 1)
        return;
    const QPoint canto = w_Guia->mapToGlobal(QPoint(0, 0));
    // The menu follows the field's left edge, but its height is a fixed 130 pixels from the top of
    // the screen.
    priv->PopupMenuBiometria->popup(QPoint(canto.x(), 130));
}

namespace {

// Writes the marker given by the two handlers below, and only into a blank guide, so a number
// already typed is never replaced.
void guiaSemBiometria(const QString& marca)
{
    db::DataSet& cps = *Dados->CPS1;
    // In browse state or with the dataset closed there is no record being edited to receive the
    // value, so the click does nothing.
    if (cps.state() == db::State::Browse || !cps.active())
        return;
    db::Field& guia = cps.field(QStringLiteral("A_GUIA"));
    if (guia.asString().trimmed().isEmpty())
        guia.setValue(marca);
}

}  // namespace

void TCad_CPS::SemBiometria1Click()
{
    guiaSemBiometria(QStringLiteral("8888888888"));
}

void TCad_CPS::Reviso1Click()
{
    guiaSemBiometria(QStringLiteral("9999999999"));
}

void TCad_CPS::SpeedButton59Click()
{
    posicionaConvenioDoAtendimento();
    const QString endereco = textoDe(*Dados->Convenio, "HTMLAUT");
    if (endereco.isEmpty())
        return;
    // Strict parsing makes a malformed address invalid, and enderecoDePagina then refuses it. The
    // tolerant mode would try to repair it first.
    const QUrl url(endereco, QUrl::StrictMode);
    // AbreEnderecoWeb returns a callable that may be empty; in that case the click ends silently.
    if (enderecoDePagina(url) && AbreEnderecoWeb())
        AbreEnderecoWeb()(url);
}

// Derives the guide column's title from the caption in Label7, so it gives the right title only
// after guiaPorTipoDeConvenio has run for the current plan. "NF" becomes "Nota Fiscal"; any
// caption other than "NF" and "ASO" gives the operator's guide number title.
void TCad_CPS::RotuloColunaGuia()
{
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active())
        return;
    const QString rotulo = priv->Label7->text();
    cps.field(QStringLiteral("A_GUIA")).displayLabel = rotulo == QLatin1String("ASO")  ? QStringLiteral("ASO")
                                                       : rotulo == QLatin1String("NF") ? QStringLiteral("Nota Fiscal")
                                                                                       : QStringLiteral("Número Guia Operadora");
}
