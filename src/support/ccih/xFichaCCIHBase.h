// What the two layouts of the antimicrobial request share: the request and its patient
// read by the request's key, the header of the institution and the plan's logo, the
// latest bed at the request's moment, the title of the installation, the durations, the
// pregnancy and clearance lines, the committee's lines and signature, and the footer.
#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Band;
class Label;
class Memo;
class Picture;
class Shape;
}  // namespace report

class TFichaCCIHBase : public report::Report {
public:
    TFichaCCIHBase(TDados& dados, const QString& identificacao);
    ~TFichaCCIHBase() override;

    int INDICE = 0;      // the request printed
    QString varcps;      // the attendance, as "REGISTRO:" shows it

    // Reads the request and fills the page; false when there is no such request (the
    // page then prints with empty fields).
    bool Prepara();
    // Prepares and previews, or prints directly.
    void Mostra(bool diretoImpressora);

    report::Label* Titulo;
    report::Picture *LogoConvenio, *Assinatura, *Assinatura2;
    report::Shape *QuadroAssinatura, *QuadroAssinatura2;   // placeholders where no signature is stored
    report::Memo* Parecer;
    report::Label* Usuario;
    QMap<QString, report::Label*> Valores;   // every value by its name

    // The cross "X" of a marked box, else nothing.
    static QString Cruz(bool marcada);

protected:
    // A caption and its value beside it; the value is kept in Valores under `nome`.
    report::Label* campo(report::Band* banda, const char* rotulo, qreal x, qreal y, qreal wRotulo, qreal wValor,
                         const QString& nome);
    report::Label* valor(report::Band* banda, const QRectF& r, const QString& nome);
    // The request's page with the patient's name, admission, bed and attendance on top.
    report::Band* CriaPaciente();
    // The antimicrobials' column captions at `y` of the band and their five rows below.
    void CriaAntimicrobianos(report::Band* banda, qreal y);
    // The committee's lines and signature picture, at `y` of the band.
    void CriaComissao(report::Band* banda, qreal x, qreal y);
    void CriaRodape();
    void poe(const char* nome, const QString& texto);
    // The layout's own part of the preparation.
    virtual void PreparaLayout(const QVariantMap& ficha, const QVariantMap& paciente) = 0;
    // The signature and lines of a professional into the named lines; true when the
    // professional was found. The picture is shown, else its placeholder frame.
    bool PreencheProfissional(int medico, const QString& prefixo, report::Picture* assinatura,
                              report::Shape* quadro);

    TDados& dados_;
    QString identificacao_;
    QVariantMap ficha_;
};
