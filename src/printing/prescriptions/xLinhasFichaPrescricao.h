// The texts of the item rows of the inpatient prescription sheet, one routine per kind of
// row, from the row's columns by name. `n` is the sheet's running item number.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

// The groups of the sheet, in print order.
enum GrupoFichaPrescricao {
    GrupoDieta = 0,
    GrupoMonitorizacao,
    GrupoControles,
    GrupoOxigenio,
    GrupoNebulizacao,
    GrupoVentilacao,
    GrupoFisioterapia,
    GrupoSolucao,
    GrupoMedicacao,
    GrupoOutros,
    GrupoExames,
    GrupoCountFichaPrescricao
};

QString TituloGrupoPrescricao(int grupo);

// Groups 0 to 6, 9 and 10 (an exam of the prescription by the service's name); the
// suspension suffix of groups 1 to 6 included.
QString TextoItemPrescricao(int grupo, int n, const QVariantMap& linha);
// A procedure code of eight digits masked "99.99.999-9"; any other code as it is.
QString MascaraCodigoAMB(const QString& codigoamb);
// An exam request of the attendance: its code masked "99.99.999-9" and its name.
QString TextoPedidoExamePrescricao(int n, const QString& codigoamb, const QString& procedimento);
// ", (Suspenso dd/mm às hh)" when the suspension moment is set.
QString SufixoSuspensaoPrescricao(const QVariant& suspensoData);
// The nursing note of a physiotherapy row, aligned to the right of a 78-character line.
QString NotaFisioterapiaPrescricao(const QString& texto, const QString& obs);

// Rows that follow the first of a solution or of a composed medication begin with two
// blanks; any other row begins one.
bool IniciaComposicaoPrescricao(const QString& texto);
// Whether the rule over a row is drawn: the first row, a row followed by a beginning row,
// and the last row when it begins one itself.
bool SeparadorComposicaoPrescricao(bool primeira, bool temProxima, bool proximaInicia, bool estaInicia);

QString TextoSolucaoPrescricao(int n, const QVariantMap& linha);

struct OpcoesMedicacaoPrescricao {
    bool umaUnidade = false;          // InstPrescricaoUmaUnidade
    bool semMarcaNaoPadrao = false;   // InstSemMarcaNaoPadronizado
};

// The medication row's text up to the route and diluent (steps 3 and 6 of the row), and
// whether the row has a route (only those feed the justification list).
struct CorpoMedicacaoPrescricao {
    QString texto;
    bool comVia = false;
};
CorpoMedicacaoPrescricao CorpoMedicacao(int n, const QVariantMap& linha, const OpcoesMedicacaoPrescricao& opcoes);

// The antibiotic's day count from the distinct earlier days it was prescribed on (any
// order): ", D0:dd/mm/yyyy" on its first day, else ", Dk - D0:dd/mm/yyyy".
QString DiasAntibioticoPrescricao(const QDate& dia, QList<QDate> diasAnteriores);

// The whole medication row: the body, the non-standard mark, the note, the antibiotic
// count (given, empty when not an antibiotic), the suspension and the patient's own drug.
QString TextoMedicacaoPrescricao(int n, const QVariantMap& linha, const OpcoesMedicacaoPrescricao& opcoes,
                                 const QString& diasAntibiotico);

// One line of the justifications of suspended medications.
QString JustificativaSuspensaoPrescricao(int n, const QString& usuario, const QVariant& suspensoData,
                                         const QString& justificativa);
