#pragma once

#include <QDate>
#include <QString>

#include "child_screen.h"
#include "connection.h"

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace morven {

class DataSource;
class DBDateEdit;
class DBGrid;
class Query;
class TTab;

// The administrator's look at the activity log "Registro de Atividades":
// the lines of a period (today when it opens), of one account or all, of
// one action or all, newest first, with the count of lines shown; exported
// like every list and printed as a report. A listing reads only the period
// asked, through the log's index on the moment, and at most kMaxLines of
// it (the newest). Lines written meanwhile, here or on another workstation,
// appear without a click. Changes nothing.
class TFRegistroAtividades : public ChildScreen {
    Q_OBJECT

  public:
    // The most lines one listing shows: the newest of those asked.
    static constexpr int kMaxLines = 10000;

    explicit TFRegistroAtividades(TTab& tab, QWidget* parent = nullptr);

    Query* QryAtividade = nullptr;
    DataSource* dsAtividade = nullptr;

  public slots:
    void BtnListarClick();
    void ToolButton1Click();  // Relatório
    void ToolButton2Click();  // Exportar

  protected:
    void FormClose() override;

  private:
    // What a listing asked for: the period and the choices ("" for "Todas").
    struct Listing {
        QDate from, to;
        QString account, action;
    };

    void defineQuery();
    void buildControls();
    QWidget* buildSelection();
    QHBoxLayout* buildFoot();

    // What the boxes ask for now.
    Listing asked() const;
    static QString whereLine(const Listing& listing);
    static Params listingParams(const Listing& listing);
    // Lists what the boxes ask for; the choices are read again with the
    // period's accounts and actions when readChoices or the period changed.
    void listChosen(bool readChoices);
    // Reads the lines asked; false when the period is refused (nothing read)
    // or the lines could not be read.
    bool list(const Listing& listing);
    // The accounts and actions of the listed period's lines, the choices kept.
    void fillChoices();
    // Adds the accounts and actions of the lines shown that the choices lack.
    void addShownChoices();
    // The count of lines shown, and whether the period has more.
    void showCount();
    bool moreThanShown();
    // "Período: 01/03/2024 a 31/03/2024  Conta: Todas  Ação: Todas"
    QString selectionText() const;

    TTab& tab_;
    Listing listed_;
    DBDateEdit* from_ = nullptr;
    DBDateEdit* to_ = nullptr;
    QComboBox* account_ = nullptr;
    QComboBox* action_ = nullptr;
    DBGrid* grid_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* more_ = nullptr;
};

}  // namespace morven
