// The status name of an exam item in the result lists. The lists agree on the names but
// not on every rule (whether a report of an imaging kind concludes the item, whether a
// signature counts without a report, what an empty lab status is called), so each list
// names its variant and the rules are one table.
#pragma once

#include <QString>

enum class VarianteStatusExame {
    ResultadosExames,      // the "Resultados de Exames" window and the exam desk
    PainelPrincipal,       // the main window's exam results tab
    ResultadosPrescricao,  // the inpatient prescription's results list
    ExamesEnfermagem,      // the nursing chart's exams
    LaudosConsultorio,     // the consultation record's reports list (values as read)
};

struct SituacaoExame {
    QString tipo;            // SERVICOS.A_TIPO
    bool temNumLaudo = false;  // a report row was joined (NUMLAUDO)
    QString assinatura;      // CPSLAUDO2.ASSINATURA1
    QString statusLab;       // CPS2.STATUS_LAB
    bool laudado = false;    // the item has a report (LAUDADO)
};

QString NomeStatus(const SituacaoExame& s, VarianteStatusExame variante);
