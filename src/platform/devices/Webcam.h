// The webcam as the program uses it: the names of the capture devices, start one by name,
// the frames as they arrive, the current frame, stop. `cria()` gives the Qt Multimedia
// camera; tests install a factory of their own.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace devices {

class Webcam : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Webcam() override = default;

    virtual QStringList dispositivos() const = 0;
    // False when the device is not there or cannot start.
    virtual bool liga(const QString& dispositivo) = 0;
    virtual void desliga() = 0;
    virtual bool ligada() const = 0;
    // The last frame received (null before the first).
    virtual QImage quadro() const = 0;

    using Fabrica = std::function<std::unique_ptr<Webcam>()>;
    static std::unique_ptr<Webcam> cria();
    // Replaces the factory (null: the default) and returns the previous one.
    static Fabrica defineFabrica(Fabrica fabrica);

signals:
    void novoQuadro(const QImage& quadro);
};

// The camera of Qt Multimedia.
std::unique_ptr<Webcam> criaWebcamQt();

}  // namespace devices
