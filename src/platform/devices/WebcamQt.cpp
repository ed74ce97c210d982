#include "platform/devices/Webcam.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace devices {

namespace {

Webcam::Fabrica& fabrica()
{
    static Webcam::Fabrica f;
    return f;
}

class WebcamQt : public Webcam {
public:
    WebcamQt()
    {
        sessao_.setVideoSink(&destino_);
        connect(&destino_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            quadro_ = frame.toImage();
            if (!quadro_.isNull())
                emit novoQuadro(quadro_);
        });
    }

    QStringList dispositivos() const override
    {
        QStringList nomes;
        for (const QCameraDevice& d : QMediaDevices::videoInputs())
            nomes << d.description();
        return nomes;
    }

    bool liga(const QString& dispositivo) override
    {
        desliga();
        for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
            if (d.description() != dispositivo)
                continue;
            camera_ = std::make_unique<QCamera>(d);
            sessao_.setCamera(camera_.get());
            camera_->start();
            if (camera_->error() != QCamera::NoError) {
                desliga();
                return false;
            }
            return true;
        }
        return false;
    }

    void desliga() override
    {
        if (!camera_)
            return;
        camera_->stop();
        sessao_.setCamera(nullptr);
        camera_.reset();
    }

    bool ligada() const override { return camera_ && camera_->isActive(); }
    QImage quadro() const override { return quadro_; }

private:
    QMediaCaptureSession sessao_;
    QVideoSink destino_;
    std::unique_ptr<QCamera> camera_;
    QImage quadro_;
};

}  // namespace

std::unique_ptr<Webcam> criaWebcamQt()
{
    return std::make_unique<WebcamQt>();
}

std::unique_ptr<Webcam> Webcam::cria()
{
    return fabrica() ? fabrica()() : criaWebcamQt();
}

Webcam::Fabrica Webcam::defineFabrica(Fabrica nova)
{
    return std::exchange(fabrica(), std::move(nova));
}

}  // namespace devices
