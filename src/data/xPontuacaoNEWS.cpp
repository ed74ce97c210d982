/*
 * Scores vital signs by bands and turns the sum into a colour. PontuaNEWS gets the points of each
 * parameter, most of them from the band functions, adds them up and notes whether one reached 3.
 * CorNEWS then names the class from those two results, and RgbCorNEWS looks the paint colour up by
 * that name, so a class renamed in one must be renamed in the other.
 */
#include "data/xPontuacaoNEWS.h"

#include <cmath>

namespace {
namespace WS_UNIDADE {

// The tests run upwards, so each bound is the last value of its band: 11 scores 1, 12 to 20 score
// 0, 21 scores 2 and 25 scores 3.
int respiratoria(int v)
{
    if (v <= 8)
        return 3;
    if (v <= 11)
        return 1;
    if (v <= 20)
        return 0;
    if (v <= 24)
        return 2;
    return 3;
}

int saturacao(int v)
{
    if (v <= 91)
        return 3;
    if (v <= 93)
        return 2;
    if (v <= 95)
        return 1;
    return 0;
}

// Compared in tenths so that 38.0 and 39.0 fall exactly on their bands.
int temperatura(double graus)
{
    // Rounding removes the binary error of the product: 38.0 becomes 380 and scores 0, 38.1
    // becomes 381 and scores 1, 36.0 becomes 360 and scores 1.
    const long decimos = std::lround(graus * 10.0);
    if (decimos >= 390)
        return 2;
    if (decimos > 380)
        return 1;
    if (decimos > 360)
        return 0;
    if (decimos > 350)
        return 1;
    return 3;
}

// A systolic pressure of 220 or more is as alarming as one of 90 or less.
int sistolica(int v)
{
    if (v <= 90)
        return 3;
    if (v <= 100)
        return 2;
    if (v <= 110)
        return 1;
    if (v <= 219)
        return 0;
    return 3;
}

int cardiaca(int v)
{
    if (v <= 40)
        return 3;
    if (v <= 50)
        return 1;
    if (v <= 90)
        return 0;
    if (v <= 110)
        return 1;
    if (v <= 130)
        return 2;
    return 3;
}

}  // namespace WS_UNIDADE
}  // namespace

PontuacaoNEWS PontuaNEWS(const ParametrosNEWS& p)
{
    namespace d = WS_UNIDADE;
    // With no parameter filled in, the points are 3, 3, 0, 3, 3, 3 and 0: a total of 15, which is
    // "Vermelho". The oxygen points are added as stored, and a consciousness value other than 0
    // scores 3 whatever its degree.
    const int pontos[] = {
        d::respiratoria(p.frequenciaRespiratoria.value_or(0)),
        d::saturacao(p.saturacao.value_or(0)),
        p.oxigenioComplementar.value_or(0),
        d::temperatura(p.temperatura.value_or(0.0)),
        d::sistolica(p.pressaoSistolica.value_or(0)),
        d::cardiaca(p.frequenciaCardiaca.value_or(0)),
        p.consciencia.value_or(0) != 0 ? 3 : 0,
    };
    PontuacaoNEWS r;
    for (int ponto : pontos) {
        r.total += ponto;
        r.parametroEm3 = r.parametroEm3 || ponto >= 3;
    }
    r.cor = CorNEWS(r.total, r.parametroEm3);
    r.rgb = RgbCorNEWS(r.cor);
    return r;
}

QString CorNEWS(int total, bool parametroEm3)
{
    // The highest class is tested first. A total of 3 is "Laranja" when one parameter gave it all,
    // but "Verde" when three parameters gave 1 each.
    if (total >= 7)
        return QStringLiteral("Vermelho");
    if (total >= 5 || parametroEm3)
        return QStringLiteral("Laranja");
    if (total >= 1)
        return QStringLiteral("Verde");
    return QStringLiteral("Azul");
}

QColor RgbCorNEWS(const QString& cor)
{
    if (cor == QLatin1String("Azul"))
        return QColor(0x64, 0xCD, 0xFF);
    if (cor == QLatin1String("Verde"))
        return QColor(0x96, 0xE9, 0x5F);
    if (cor == QLatin1String("Laranja"))
        return QColor(0xFF, 0xA4, 0x48);
    if (cor == QLatin1String("Vermelho"))
        return QColor(Qt::red);
    // An unknown name gives an invalid QColor, which callers can detect with isValid().
    return {};
}
