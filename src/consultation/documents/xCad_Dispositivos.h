// "Dispositivos": the catalogue of devices (catheters, probes ...) with when they are
// changed and the recommendations, edited in place.
#pragma once

#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
class DBNavigator;
}  // namespace ui

class TCad_Dispositivos : public QWidget {
    Q_OBJECT
public:
    explicit TCad_Dispositivos(QWidget* parent = nullptr);
    ~TCad_Dispositivos() override;

    static void Mostra(QMdiArea& area);
    static TCad_Dispositivos* Instancia();
    void FormActivate();   // opens the devices

    db::DataSet* Dispositivos = nullptr;
    db::DataSource* XDispositivos = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;

private:
    QMdiSubWindow* janela_ = nullptr;
};
