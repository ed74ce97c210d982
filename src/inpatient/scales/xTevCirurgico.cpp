/*
 * Supplies the surgical variant of the thromboembolism form: its list of risk factors, its conduct
 * texts and its age bands. The base class receives the factors at construction and calls back
 * through the overrides for the score, the description and the age boxes. The drug options come
 * from TTEVClinico, so an edit there also changes the moderate and high risk texts here.
 */
#include "inpatient/scales/xTevCirurgico.h"

#include <QCheckBox>

#include "inpatient/scales/xClassesEscalas.h"
#include "inpatient/scales/xTevClinico.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// Each row holds the points, the caption and the column of one factor. The three age rows have no
// column, because age comes from the patient and not from a stored answer. Pontua does not pass
// this list on, so a changed weight or column must also be checked against PontuaTEVCirurgico.
const QList<FatorTEV> fatoresCirurgicos = {
    {1, "Cirurgia maior prévia (grande porte) (<1m)", "CIRURGIAGRANDE"},
    {1, "Doença inflamatória intestinal", "DOENCAINFINTESTINAL"},
    {1, "Cirurgia menor (pequeno porte)", "CIRURGIAPQPORTE"},
    {1, "Doença pulmonar grave incluindo pneumonia (<1m)", "DOENCAPULMONARGRAVE"},
    {1, "DPOC", "DPOC"},
    {1, "Idade 41 a 60 anos", nullptr},
    {1, "Edema de MMII", "EDEMAMMII"},
    {1, "Gravidez e pós parto (<1m)", "GRAVIDEZEPOSPARTO"},
    {1, "Hormonioterapia (contracepção oral ou terapia de reposição hormonal)", "HORMONIOTERAPIA"},
    {1, "IAM (neste internamento)", "IAM"},
    {1, "Insuficiência cardíaca congestiva desconpensada (<1 mês)", "ICC"},
    {1, "Obesidade", "OBESIDADE"},
    {1, "Perda fetal / aborto", "ABORTO"},
    {1, "Sepse (<1 mês)", "SEPSE"},
    {1, "Veias varicosas", "VARISES"},
    {2, "Câncer em atividade e/ou tratamento Quimio/Radioterapia nos últimos 6 meses", "CANCER"},
    {2, "Idade 61 a 74 anos", nullptr},
    {2, "Artroscopia", "ARTROSCOPIA"},
    {2, "Cateter venoso central", "CVC"},
    {2, "Cirurgia aberta (>45 min)", "CIRURGIAABERTA"},
    {2, "Cirurgia laparoscópica (>45 min)", "CIRURGIALAPAROSCOPICA"},
    {2,
     "Mobilidade reduzida (passa pelo menos metade do dia deitado ou sentado a beira do leito, excluir período de "
     "sono)",
     "MOBILIDADEREDUZIDA"},
    {2, "Imobilização gessada", "IMOBILIZACAOGESSADA"},
    {3, "Fator V de Leiden", "FATORVLEIDEN"},
    {3, "Idade >=75 anos", nullptr},
    {3, "História prévia de TEV", "TEVPREVIO"},
    {3, "História familiar de TEV", "TEVFAMILIAR"},
    {3, "Protombina 2020 10A", "PROTOMBINA"},
    {3, "Anticoagulante lúpico", "ANTICOAGULANTE"},
    {3, "Anticardiolipina", "ANTICARDIOLIPINA"},
    {3, "Hiper-homocisteinemia", "HOMOCISTEINA"},
    {3, "Trombocitopenia heparina induzida", "TROBOCITOPENIA"},
    {3, "Outras trombofilias congênitas ou adquiridas", "TROMBOFILIAS"},
    {5, "Fratura de Quadril / pelve", "FRATURAQUADRIL"},
    {5, "AVC (1<m)", "AVC"},
    {5, "Artroplastia", "ARTROPLASTIA"},
    {5, "Politrauma", "POLITRAUMA"},
    {5, "Trauma raquimedular", "TRM"},
};

}  // namespace WS_UNIDADE
}  // namespace

TTEVCirurgico::TTEVCirurgico(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscalaTEV(QStringLiteral("TEV_CIRURGICO"), QStringLiteral("TEV Cirurgico"),
                 QStringLiteral("TEV Cirúrgico - Escore de Caprini"), 412, WS_UNIDADE::fatoresCirurgicos,
                 parent, banco, transacao)
{
}

// The bands are tested from the lowest up, so each test needs just its upper limit: 0, 1 to 2, 3
// to 4, then 5 and over. A score of 2 fails the first test and stops at the second.
QString TTEVCirurgico::TextoConduta(int resultado)
{
    if (resultado <= 0)
        return QStringLiteral("Muito Baixo Risco - Não há medicas especificas, apenas deambulação precoce");
    if (resultado <= 2)
        return QStringLiteral("Baixo Risco - Não há medicas especificas, apenas deambulação precoce");
    // A score of 4 is still moderate here, whereas the clinical scale already calls 4 high risk.
    if (resultado <= 4)
        return QStringLiteral("Moderado Risco - ") + TTEVClinico::OpcoesProfilaxia();
    // The 5 merely selects the high risk text of the clinical scale, which starts at 4; the actual
    // score is not passed, though it is at least 5 at this point.
    return TTEVClinico::TextoConduta(5) +
           QStringLiteral("\r(quando o procedimento cirúrgico for de alto risco, associar a profilaxia farmacologica à "
                          "profilaxia mecânica conforme as indicações a seguir)");
}

// The scoring function asks for factors by column name, and the lambda answers from the dataset's
// current record. The age travels separately, as it has no column.
PontuacaoTEV TTEVCirurgico::Pontua(db::DataSet& ds, int idade) const
{
    return PontuaTEVCirurgico([&ds](const char* coluna) { return Marcado(ds, coluna); }, idade);
}

// The positions follow the order of the three age rows in the factor list, so those rows must not
// be reordered alone. The bands do not overlap: 60 ticks the first box, 61 the second, 75 the
// third, and 40 clears all three.
void TTEVCirurgico::MarcaIdades()
{
    Idades.at(0)->setChecked(xIdade >= 41 && xIdade <= 60);
    Idades.at(1)->setChecked(xIdade >= 61 && xIdade <= 74);
    Idades.at(2)->setChecked(xIdade >= 75);
}
