// "Lançamento por Horário": the quantity of the current exam item from a period, for
// procedures charged per hour, per 6 or 12 hours, or per day.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

// The charge types of the dialog, in the order of its options.
enum class CobrancaHorario { Hora = 0, SeisHoras = 1, DozeHoras = 2, Diario = 3 };

// The quantity for the period; none when the period holds no whole hour. With 15 or more
// minutes left over the hours grow by 1 when the start is before a quarter past, else by
// 2, and the blocks of 6, 12 and 24 hours are counted over those hours too.
std::optional<int> QuantidadePorHorario(const QDateTime& inicio, const QDateTime& fim, CobrancaHorario tipo);

class TInsGaso : public QDialog {
    Q_OBJECT
public:
    // `itens`: the exam items; the dialog works on their current row.
    explicit TInsGaso(db::DataSet& itens, QWidget* parent = nullptr);
    ~TInsGaso() override;

    QLineEdit* Inicio;
    QLineEdit* Final;
    QButtonGroup* TipoCobranca;   // "Hora", "6 Horas", "12 Horas", "Diario"
    QPushButton* BotaoOk;
    QPushButton* BotaoCancelar;

    void OkClick();
    void CancelarClick();

protected:
    void reject() override;

private:
    QDateTime leMomento(const QLineEdit* campo) const;
    db::DataSet& itens_;
};
