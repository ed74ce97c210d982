// Filter periods of the "Intervalo" combo boxes and the patient's age as whole years,
// as text and as the statistical age band.
#pragma once

#include <QDate>
#include <QString>

// The empty date of the stored rows (day 0 of the date system).
QDate DataZero();
// A birth date that is null, the zero date or before it counts as not informed.
bool DataVazia(const QDate& data);

// Past periods: 0 "Hoje", 1 "Ontem", 2 "Ultimos 7 dias", 3 "Mês atual", 4 "Ultimo Mês",
// 5 "Ultimos 30 dias"; any other code (nothing selected) gives the zero date.
QDate InicioPeriodo(int codigo, const QDate& hoje = QDate::currentDate());
QDate FimPeriodo(int codigo, const QDate& hoje = QDate::currentDate());

// Future periods: 0 "Hoje", 1 "Amanhã", 2 "Próximos 7 dias", 3 "Mês atual",
// 4 "Próximo Mês", 5 "Próximos 30 dias"; any other code gives today.
QDate InicioPeriodoFuturo(int codigo, const QDate& hoje = QDate::currentDate());
QDate FimPeriodoFuturo(int codigo, const QDate& hoje = QDate::currentDate());

// Whole years between the dates, one less before the birthday of the reference year.
int AnosCompletos(const QDate& referencia, const QDate& nascimento);
// The same, 0 for an empty birth date.
int IdadeAnos(const QDate& referencia, const QDate& nascimento);
// "4 Anos 3 Meses ", "20 Dias ", "Não Informada" for an empty birth date.
QString IdadeExtenso(const QDate& referencia, const QDate& nascimento);
// The same age with short units: "4A 3M ", "20D ".
QString IdadeAbreviada(const QDate& referencia, const QDate& nascimento);
// The age a print shows: the full text (IdadeExtenso) when the parameter "idadecompleta"
// is "S", else the whole years.
QString IdadeImpressao(const QDate& referencia, const QDate& nascimento);
// Statistical band: "Nascimento", "1 a 5 dias" ... "18 a 49 anos Mulheres", "acima de 49".
QString FaixaEtaria(const QString& sexo, const QDate& referencia, const QDate& nascimento);
