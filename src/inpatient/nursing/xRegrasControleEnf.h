// The rules of the chart's control tabs that need no window: the device's due change,
// the vital-signs period, the estimated height and target weight of the nutrition
// prescription, and the day a handover print covers.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The moment a device is due for change: its start plus the interval's whole hours; an
// empty interval, or one that is not made of digits only ("72h"), gives none.
std::optional<QDateTime> TrocaDispositivo(const QDateTime& inicio, const QString& intervalo);

// The period of the vital-signs print from the dialog's dates and times ("06:00",
// "05:59"): the start at its minute, the end at its minute's 59th second; an end before
// the start on the same date lies on the next day, so one date covers a shift day.
struct PeriodoSinaisVitais {
    QDateTime inicio, fim;
};
PeriodoSinaisVitais PeriodoDosSinaisVitais(const QDate& de, const QString& horaInicial, const QDate& ate,
                                           const QString& horaFinal);

// The estimated height (cm) from the knee height by sex and whole years; none for a sex
// other than "F"/"M" or an age of 0 (nothing known), so the stored value stays.
std::optional<double> AlturaEstimadaJoelho(const QString& sexo, int idade, double alturaJoelho);

// The factor of the target weight by nutritional state ("E", "D", "O") and age; 0 for
// an unknown state.
double FatorPesoAlvo(const QString& estado, int idade);

// The target weight: the factor times the squared height in metres (0 without height).
double PesoAlvo(double fator, double alturaCm);
// The body-mass index of the current weight at the height in metres; none without both.
std::optional<double> IMCPeloPeso(double peso, double alturaCm);

// "Risco Nutricional", "DESNUTRIDO", "OBESO" or blank.
QString EstadoNutricionalImpresso(const QString& estado);

// The day of a handover print: from the date's midnight to its 23:59:59.
struct DiaPlantao {
    QDateTime inicio, fim;
};
DiaPlantao DiaDoPlantao(const QDate& referencia);

// The picture a cell of the control grid draws over its text: "impresso" for a printed
// record, "dor0" to "dor5" by the pain level's band, "news" + the colour for a NEWS
// colour other than "Nada" ("news" alone for an unknown colour: an empty picture);
// empty: none.
QString IconeCelulaControle(const QString& campo, const QString& valor);

// The hint of a column of the control grid; nothing keeps the hint as it was.
std::optional<QString> DicaColunaControleEnf(const QString& campo);
