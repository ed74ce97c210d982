// "Seleção de Lançamentos": the entries of the inpatient account (Dados.Inter3 and
// Dados.Inter32) limited to a date interval, or all of them again. Opened under the
// caption "Prorrogação Internados" it previews the stay-extension report instead.
// Created on first use and kept.
#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace db {
class DataSet;
}

class TFiltroLanc : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroLanc(QWidget* parent = nullptr);
    ~TFiltroLanc() override;

    static TFiltroLanc& Instancia();

    QDateEdit *w_Data1, *w_Data2;
    QComboBox* w_Intervalo;
    QPushButton *Ativar, *Cancelar, *Fechar;

    void FormActivate();
    void w_IntervaloChange();
    void AtivarClick();
    void CancelarClick();

    // Line 4 of an item dataset: the period's condition, with the interval when asked.
    static void Condicao(db::DataSet& itens, const QString& tabela, bool comIntervalo, const QDate& de = {},
                         const QDate& ate = {});

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // Both item datasets on the period's condition, with the interval when asked; closes.
    void aplica(bool comIntervalo);
};
