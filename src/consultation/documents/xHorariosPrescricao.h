// "Definição de horários padrões para Prescrição Médica": the hours each item type and
// posology is given at, edited in place on the data module's HorariosPresc.
#pragma once

#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace ui {
class DBGrid;
class DBNavigator;
}  // namespace ui

class THorariosPrescricao : public QWidget {
    Q_OBJECT
public:
    explicit THorariosPrescricao(QWidget* parent = nullptr);
    ~THorariosPrescricao() override;

    static void Mostra(QMdiArea& area);
    static THorariosPrescricao* Instancia();
    void FormActivate();   // reopens the hours

    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;

private:
    QMdiSubWindow* janela_ = nullptr;
};
