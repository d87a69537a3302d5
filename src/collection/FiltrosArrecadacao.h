#pragma once
// The filters the closing of collection and the collection statements share:
// the account and code-of-posting combos (with "Todas"), their check when
// left, and the period frame with its default dates.

#include <QString>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

// An editable combo of the form, named.
QComboBox* CriaComboFiltro(QWidget* form, const char* nome);
// The frame "Período: " with MskPeriodo_Inicial and MskPeriodo_Final, set to
// 1 January of the year of the day 3650 days back and 31 December of this year.
QGroupBox* CriaPeriodo(QWidget* form, QLineEdit*& inicial, QLineEdit*& final);
// The combo cleared, the first item ("Todas", "Todos"), then one item per row:
// the code, and " - " and Descricao when asked; its text the first item.
void EncheFiltro(QComboBox* combo, const QString& sql, const QString& primeiro, const QString& codigo,
                 bool comDescricao);
// True when the combo says "Todas" in any case.
bool FiltroTodas(const QComboBox* combo);
// The check when an account (conta true, first 2 characters) or a code of
// posting (first 3) combo is left: one not registered is told ("Conta
// inexistente", "Codigo de Baixa inexistente") and the combo takes the focus.
void ConfereFiltro(QComboBox* combo, bool conta, QWidget* novoFoco, const QString& titulo);

// The filters of a form into its layout: CboConta and CboCodBaixa with their
// labels (and CboContabil when contabil is given), checked when left, then
// the period frame.
void MontaFiltros(QWidget* form, QBoxLayout* layout, QComboBox*& conta, QComboBox*& codBaixa, QLineEdit*& inicial,
                  QLineEdit*& final, QComboBox** contabil = nullptr);
