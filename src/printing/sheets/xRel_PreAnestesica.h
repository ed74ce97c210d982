// The anaesthetist's pre-anaesthetic records on paper: the evaluation's checklist of
// antecedents by organ system (TRel_AvaliacaoPreAnestesica) and the consultation with its
// history, examination, exams and the patient's consent (TRel_PreAnestesica).
#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TRel_AvaliacaoPreAnestesica : public TFichaImpressa {
public:
    TRel_AvaliacaoPreAnestesica();

    int indice = 0;   // the evaluation (AVALIA_ANEST.INDICE)
    CabecalhoFicha cabecalho;
    CamposFicha campos;
    QMap<QString, report::Label*> caixas;   // the 43 boxes by their column
    RodapeFicha rodape;

    bool Carrega();
    bool Prepara() override;
};

class TRel_PreAnestesica : public TFichaImpressa {
public:
    TRel_PreAnestesica();

    int indice = 0;   // the consultation (CONSULTA_ANES.INDICE)
    CabecalhoFicha cabecalho;
    CamposFicha campos;
    QMap<QString, report::Label*> cruzes;   // the "X" of each flag by its column
    RodapeFicha rodape;

    bool Carrega();
    bool Prepara() override;
};

// The evaluation's boxes: the column and the caption, in print order.
QList<std::pair<QString, QString>> CaixasAvaliacaoPreAnestesica();
inline const QString kConsentimentoPreAnestesico = QStringLiteral(
    "Consentimento do Paciente: Declaro que todas as informações dadas são verdadeiras, que estou informado(a) sobre as "
    "alternativas e riscos da anestesia, variando desde a lesão dos dentes até eventos com risco de óbito. Consinto na "
    "realização das mesma, bem como autorizo a transfusão de sangue ou derivados se houver necessidade.");

void ImprimeRelAvaliacaoPreAnestesica(int indice, bool direto);
void ImprimeRelPreAnestesica(int indice, bool direto);
void LiberaRelatoriosPreAnestesicos();
