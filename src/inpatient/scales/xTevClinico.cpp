/*
 * Supplies the clinical variant of the thromboembolism form: its factors, its two conduct texts
 * and its single age box. The base class takes the factor list and reaches the rest through the
 * overrides. The conduct texts are static because the surgical form builds its own from them.
 */
#include "inpatient/scales/xTevClinico.h"

#include <QCheckBox>

#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// The age row has no column, since it follows from the patient's age. The weights given here are
// not handed to PontuaTEVClinico, so the two have to be kept in step.
const QList<FatorTEV> fatoresClinicos = {
    {1, "Insuficiência cardíaca ou respiratória", "INSUFICIENCIACR"},
    {1, "IAM ou AVC isquêmico (neste internamento)", "IAM_AVC"},
    {1, "Infecção aguda e/ou reumatológica", "INFECCAO"},
    {1, "Obesidade (IMC>30)", "OBESIDADE"},
    {1, "Hormonioterapia (contracepção oral ou terapia de reposição hormonal)", "HORMONIOTERAPIA"},
    {1, "Idade >= 70 anos", nullptr},
    {2, "Trauma ou cirurgia recente (<1 mês)", "TRAUMA"},
    {3,
     "Mobilidade reduzida (passa pelo menos metade do dia deitado ou sentado a beira do leito, excluir período de "
     "sono)",
     "MOBILIDADEREDUZIDA"},
    {3, "Câncer em atividade e/ou tratamento Quimio/Radioterapia nos últimos 6 meses", "CANCER"},
    {3, "TEV prévia (excluindo trombose venosa superficial)", "TEV_PREVIO"},
    {3, "Trombofilia conhecida", "TROMBOFILIA"},
};

}  // namespace WS_UNIDADE
}  // namespace

TTEVClinico::TTEVClinico(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscalaTEV(QStringLiteral("TEV_CLINICO"), QStringLiteral("TEV Clinico"),
                 QStringLiteral("TEV Clinico - Escore de Pádua"), 270, WS_UNIDADE::fatoresClinicos, parent,
                 banco, transacao)
{
}

// The text follows a risk heading on the same line, so it starts without a break; "\r" separates
// the options.
QString TTEVClinico::OpcoesProfilaxia()
{
    return QStringLiteral("Heparina não Fracionada (HNF) 5.000 UI, SC, 8/8h ou \r"
                          "Heparina de Baixo peso molecular (HBPM), 40mg/dia, SC ou \r"
                          "Fondaparinux 2,5mg x 1x ao dia, SC ou\r"
                          "Se contra indicado à profilaxia farmacológica: profilaxia mecânica*\r"
                          "* ver indicações de profilaxia mecânica");
}

QString TTEVClinico::TextoConduta(int resultado)
{
    // There are two bands: 3 is still low risk and 4 is already high.
    if (resultado >= 4)
        return QStringLiteral("Alto Risco - ") + OpcoesProfilaxia();
    return QStringLiteral("Baixo Risco - Deambulação precoce");
}

PontuacaoTEV TTEVClinico::Pontua(db::DataSet& ds, int idade) const
{
    // Marcado is asked about the columns that the scoring function names, on the record the
    // dataset stands on.
    return PontuaTEVClinico([&ds](const char* coluna) { return Marcado(ds, coluna); }, idade);
}

void TTEVClinico::MarcaIdades()
{
    // In whole years, over 69 is the same as the caption's ">= 70": 69 clears the box and 70 ticks
    // it.
    Idades.first()->setChecked(xIdade > 69);
}
