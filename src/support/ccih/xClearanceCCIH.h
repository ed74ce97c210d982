// The estimated creatinine clearance (Cockcroft-Gault) that the authorization form shows
// and both of its prints print: one routine, so screen and paper never differ.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// (140 - age) x weight / (72 x creatinine), x 0.85 unless the sex is "M", the age in whole
// years at `momento`, rounded to one decimal. Nothing when the weight or the creatinine is
// missing or not positive (a creatinine of 0 has no clearance to show).
std::optional<double> ClearanceCreatinina(const QDate& nascimento, const QDate& momento, double peso,
                                          double creatinina, const QString& sexo);

// The same as the screen and the prints show it: one decimal with the decimal comma
// ("97,2"), empty when there is no value.
QString TextoClearance(const QDate& nascimento, const QDate& momento, double peso, double creatinina,
                       const QString& sexo);
