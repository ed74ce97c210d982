// The image and document bank frame as its host forms see it. The frame itself belongs
// to the clinical support services, above every host: hosts create it through `Cria`,
// which gives the registered factory's frame, or a disabled empty one until that library
// registers its factory at start-up.
#pragma once

#include <QFrame>
#include <functional>

namespace db {
class DataSet;
}
namespace ui {
class DBGrid;
}

class BancoImagensQuadro : public QFrame {
    Q_OBJECT
public:
    explicit BancoImagensQuadro(QWidget* parent = nullptr);
    ~BancoImagensQuadro() override;

    using FabricaQuadro = std::function<BancoImagensQuadro*(QWidget* parent)>;
    static FabricaQuadro& Fabrica();
    static BancoImagensQuadro* Cria(QWidget* parent);

    // The frame's items (table IMAGENS of the images database, first parameter `tipo`:
    // the owner tag) and its grid; null in the empty frame.
    db::DataSet* Imag = nullptr;
    ui::DBGrid* DBGrid4 = nullptr;

    // Closes the item list, sets the owner tag and opens it again; nothing in the empty frame.
    virtual void MostraTipo(const QString& tipo);
};
