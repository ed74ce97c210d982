// "Solicitação de Exames": the request sheet of the exams and procedures posted to an
// attendance's account, optionally of one procedure type, with the requester, the
// collection material, the exam type, film and value, optional result fields, and the
// tear-off collection protocol at the page's foot.
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Report.h"

class TDados;

namespace report {
class Band;
class Label;
class Picture;
class Shape;
}  // namespace report

class TFicha_SOLEXAME : public report::Report {
public:
    explicit TFicha_SOLEXAME(TDados& dados);

    // The items' selection: the attendance, and when given one procedure type, one item
    // date and some professionals; every value is bound.
    void Selecao(int codigocps, const QString& tipo = {}, const QDate& data = {}, const QList<int>& medicos = {});
    // The laboratory requests may leave out the film and exam-type columns.
    bool OcultaFilmeETipo = false;
    bool NaoExibirProfnoProc = false;

    // Reads and renders; false without the attendance. A company colour that is not a
    // number stops with the conversion error.
    bool Prepara();

    struct Item {
        QString numero, codigo, quantidade, nome, tipoExame, material, filme, valor;
        QStringList resultados;   // the result fields' titles, when shown
    };
    QList<Item> itens;   // what the last print lists

    QMap<QString, report::Label*> Valores;
    QMap<QString, report::Label*> Legendas;
    report::Label *Entrega = nullptr, *EntregaHorario = nullptr, *ObsLab = nullptr;
    report::Band *Protocolo = nullptr, *Autorizacao = nullptr;
    report::Shape* CaixaCor = nullptr;
    report::Picture *Logo = nullptr, *LogoProtocolo = nullptr;
    impresso::RotulosEmpresa empresa{};
    QString TextoEntregaHorario;   // what the protocol's delivery text was set to

private:
    TDados& dados_;
    int codigocps_ = 0;
    QString tipo_;
    QDate data_;
    QList<int> medicos_;
};

// The requester's council by SOLTIPO ("01" "01-CRM/BA" ...); "" outside the table.
QString ConselhoSolicitanteExame(const QString& soltipo);
// The exam type text of an item: the type's name and "-Externo"/"-Interno".
QString TipoExameSolicitacao(const QString& tipo, const QString& tipoproc);
// The result fields under an item by its code (the blood count, the urine), none otherwise.
QStringList CamposResultadoExame(const QString& codigo);
// The point size of the delivery text by its length.
int TamanhoTextoEntrega(const QString& texto);
