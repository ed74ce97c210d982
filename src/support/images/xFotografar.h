// The webcam capture form ("Fotografia"): takes one photograph per showing and stores it
// as an IMAGENS row under the tag its caller gives, "FOTO" for the patient photo and
// "FOTOEXAME" otherwise. One instance for the program's lifetime, opened through
// Fotografia().Abre.
#pragma once

#include <QVariant>

#include "startup/forms/xFotografarBase.h"

namespace db {
class DataSet;
class Database;
class Transaction;
}  // namespace db

class TFotografar : public TFotografarBase {
    Q_OBJECT
public:
    // `pastaPrograma`: where config.ini lies (the program's folder when empty).
    TFotografar(db::Database* banco, db::Transaction* transacao, const QString& pastaPrograma = {},
                QWidget* parent = nullptr);
    ~TFotografar() override;

    // Set by the callers before each showing.
    QString IndiceImagens;        // TIPO of the row stored
    bool primeiraVez = false;     // a capture may still store a row in this showing
    QString xtipopaciente;        // "S": the patient photo

    QLabel* Preview;              // the picture
    db::DataSet* Imagens;         // insert only

    // The form's own CarregaFoto does nothing.
    void CarregaFoto(const QString&) {}

    void FormActivate();
    void btn3Click();
    void FormClose();
    // Stores the newest frame when this showing has not stored one yet; returns its key.
    void SalvaFoto();

    // The key of the row this showing stored (0: none).
    int numeroGuardado() const { return numeroGuardado_; }
    // Shows the form for one photo (a series continues while the box is ticked).
    int Abre(const QString& indiceImagens, bool fotoPaciente);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    QString config_;
    QString qualidadeGuardada_;
    QString dispositivoGuardado_;
    int timerExec_ = 1;
    int numeroGuardado_ = 0;
};

// The one instance, made on first use.
extern TFotografar* Fotografar;
TFotografar& CriaFotografar(db::Database* banco, db::Transaction* transacao, const QString& pastaPrograma = {});
void DestroiFotografar();
