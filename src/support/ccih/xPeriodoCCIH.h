// The period of the infection-control lists: "Inicial", "Final" and the "Intervalo"
// choices that set both ("Hoje", "Ontem", "Ultimos 7 dias", "Mês atual", "Ultimo Mês",
// "Ultimos 30 dias").
#pragma once

#include <QDate>
#include <QGroupBox>

class QComboBox;
class QDateEdit;

class TPeriodoCCIH : public QGroupBox {
    Q_OBJECT
public:
    explicit TPeriodoCCIH(const QString& titulo, QWidget* parent = nullptr);

    QDate inicial() const;
    QDate final() const;
    void define(const QDate& inicial, const QDate& final);
    // The first moment after the final day: lists run to the end of that day.
    QDateTime depoisDoFinal() const;

    QDateEdit* Inicial;
    QDateEdit* Final;
    QComboBox* Intervalo;
};
