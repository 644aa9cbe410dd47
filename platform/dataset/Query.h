#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace trelm::db {
class Session;
}

namespace trelm::dataset {

class Query;

enum class State { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Modify, Insert, Delete };
// What an update-record or update-error handler decided.
enum class UpdateAction {
    Fail,    // the error is raised; the row stays pending
    Abort,   // the apply ends silently; the row stays pending
    Skip,    // the row is left pending and the apply goes on
    Retry,   // the row's statement runs again
    Applied, // the handler wrote the row itself
};

// An error of the dataset itself (unknown field, wrong state...).
class DatasetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One column of a query: its value in the current row, typed reads and writes, display text.
class Field {
public:
    const QString& name() const { return name_; }
    db::FieldType type() const { return type_; }
    int size() const { return size_; }
    int index() const { return index_; }
    bool isCalculated() const { return calculated_; }
    bool isBlob() const { return type_ == db::FieldType::Blob || type_ == db::FieldType::Memo; }
    Query& query() const { return *query_; }

    QVariant value() const;
    void setValue(const QVariant& value);
    bool isNull() const;
    void clear() { setValue(QVariant()); }
    // The value when the row was fetched or last posted; for a row with pending cached
    // changes, in browse state, the value the database holds.
    QVariant oldValue() const;
    // In edit or insert: the value differs from the one the row had before (for blobs, the
    // content was changed).
    bool changed() const;

    QString asString() const;       // null: ""
    qlonglong asInteger() const;    // null: 0
    double asFloat() const;         // null: 0
    QDateTime asDateTime() const;   // null: 30/12/1899 00:00
    QByteArray asBytes() const;
    bool asBoolean() const;
    // Typed writes; an empty text is null. A text that is not a number or date of the field's
    // kind raises a FormatError with a Portuguese message.
    void setAsString(const QString& text);
    void setAsInteger(qlonglong v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }

    // The text shown: by displayFormat (numbers and dates) or editMask; "" for null.
    QString displayText() const { return displayTextOf(value()); }
    // The same for a value of another row (grids).
    QString displayTextOf(const QVariant& value, const QString& format = QString()) const;
    // The format a grid or an edit shows the number in: its display format, else the module's
    // format for the kind its name tells (format::numberFormatOfKind); empty for other fields.
    QString shownFormat() const;
    QString stringOf(const QVariant& value) const;
    // The text given to an editor: by editFormat when set, else like displayText without
    // thousands separators for numbers.
    QString editText() const;

    QString displayFormat;
    QString editFormat;
    QString editMask;
    QString displayLabel;
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    int displayWidth = 0;
    // Called after the value changed (user or code).
    std::function<void(Field&)> onChange;
    // Called before the value changes; may raise to refuse it.
    std::function<void(Field&, const QVariant& newValue)> onValidate;

    // Converts a value to this field's kind (a text is read with decimal comma and dd/mm/yyyy).
    QVariant coerce(const QVariant& value) const;

private:
    friend class Query;
    Field(Query* query, int index, QString name, db::FieldType type, int size, bool calculated);
    Query* query_;
    int index_;
    QString name_;
    db::FieldType type_;
    int size_;
    bool calculated_;
};

// Update statements of a query under cached updates (or posting at once): each may use the
// new values by field name (":FIELD") and the database's values as ":OLD_FIELD". A statement
// made only of comments writes nothing (in-memory work tables).
struct UpdateSql {
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
    const QStringList& sql(UpdateKind kind) const;
    // Statements generated for a table and its key fields; `fields` are the columns written
    // (all of the query's data fields when empty).
    static UpdateSql forTable(const QString& table, const QStringList& keyFields, const QStringList& fields);
};

// A query in the spirit of the original's query components: SQL text as lines, named
// parameters, fields by name, navigation, edit/insert/post/cancel/delete with the original's
// events, cached updates applied through update statements, master-detail links.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(db::Session* session = nullptr, QObject* parent = nullptr);
    ~Query() override;

    db::Session* session() const { return session_; }
    void setSession(db::Session* session) { session_ = session; }

    // --- SQL and parameters ---------------------------------------------------------------
    QStringList& sql() { return sql_; } // edited line by line; takes effect at the next open
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines) { sql_ = lines; }
    void setSql(const QString& text) { sql_ = text.split('\n'); }
    QString sqlText() const { return sql_.join('\n'); }
    // Bind names used by the current text (upper case, in order, each once).
    QStringList paramNames() const;
    // The same of any statement text.
    static QStringList paramNamesOf(const QString& text);
    db::Params& params() { return params_; }
    Query& setParam(const QString& name, const QVariant& value, db::FieldType type = db::FieldType::Unknown);
    QVariant param(const QString& name) const { return params_.value(name); }

    // --- open, close, execute -------------------------------------------------------------
    // Opening an open query does nothing, unless its SQL text was changed since it was opened
    // (changing the text closed it on the original component): it is then closed and opened
    // anew.
    void open();
    void close();
    bool isActive() const { return state_ != State::Inactive; }
    // Runs a statement that returns no rows (or an anonymous block: OUT and IN OUT values come
    // back into the parameters); the number of rows touched.
    long long execSql();
    // Close and open again, keeping the cursor on the same row number when possible.
    void refresh();

    // --- fields ---------------------------------------------------------------------------
    // Declares a calculated field (before open); its value comes from onCalcFields.
    void addCalculatedField(const QString& name, db::FieldType type, int size = 0);
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) const;
    // By name, without regard to case; raises "Field 'X' not found".
    Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name) const;
    QStringList fieldNames() const;

    // --- navigation -----------------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rows_.empty(); }
    int recordCount() const { return int(rows_.size()); }
    int recNo() const { return cur_; } // 0-based; -1 when empty
    void setRecNo(int row);
    // Locates the first row whose fields (names separated by ';') hold the values.
    bool locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive = false,
                bool partialKey = false);
    bool locate(const QString& fieldName, const QVariant& value, bool caseInsensitive = false, bool partialKey = false)
    {
        return locate(fieldName, QVariantList{value}, caseInsensitive, partialKey);
    }
    // A bookmark is the row's place as fetched (rows inserted since get new ones); it stays
    // valid across a close and reopen while that place exists.
    using Bookmark = qint64;
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);

    // A value of any row without moving the cursor (grids, sums).
    QVariant valueAt(int row, int fieldIndex) const;
    QVariant valueAt(int row, const QString& fieldName) const { return valueAt(row, fieldByName(fieldName).index()); }

    // --- editing --------------------------------------------------------------------------
    State state() const { return state_; }
    bool canModify() const;
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove(); // Delete
    // Posts a pending edit or insert (what every move and the controls do first).
    void checkBrowseMode();
    // True when the current row in edit or insert holds a change made after edit/insert.
    bool modified() const { return modified_; }
    // A value the caller has just written to the database for the current row: the row (and,
    // in edit, its buffer) takes it as the stored value, so it counts as no change to save.
    void takeStoredValue(const QString& fieldName, const QVariant& value);

    // --- cached updates -------------------------------------------------------------------
    void setCachedUpdates(bool on);
    bool cachedUpdates() const { return cached_; }
    void setUpdateSql(const UpdateSql& updates) { updateSql_ = updates; hasUpdateSql_ = true; }
    // Generated statements for a table and key (see UpdateSql::forTable).
    void setUpdateTable(const QString& table, const QStringList& keyFields, const QStringList& fields = {});
    const UpdateSql& updateSql() const { return updateSql_; }
    // For windows that swap a statement for a while (remember it, change it, put it back).
    UpdateSql& updateSql()
    {
        hasUpdateSql_ = true;
        return updateSql_;
    }
    bool updatesPending() const;
    // Runs the statement of every pending row, in the order the changes were made. A failure
    // stops with the row still pending. Nothing is committed here.
    void applyUpdates();
    // Clears the change marks; pending rows not applied since their last change are applied
    // first (committing the cache writes it).
    void commitUpdates();
    // Back to the rows as fetched (or as at the last commit of the cache).
    void cancelUpdates();
    // The kind of change pending on the current row, if any.
    std::optional<UpdateKind> updateStatus() const;

    // --- master-detail --------------------------------------------------------------------
    // Parameters take the master's current values by name; the query is reopened when the
    // master scrolls, opens, or changes a field whose name is a parameter.
    void setMaster(Query* master);
    Query* master() const { return master_; }

    // --- controls -------------------------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // --- events (in the original's order) -------------------------------------------------
    using Event = std::function<void(Query&)>;
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeScroll, afterScroll;
    Event beforeInsert, onNewRecord, afterInsert;
    Event beforeEdit, afterEdit;
    Event beforePost, afterPost;
    Event beforeCancel, afterCancel;
    Event beforeDelete, afterDelete;
    Event onCalcFields;
    // Per row of an apply: Applied (the handler wrote the row), Skip or Abort; left as Fail, the
    // update statement runs as usual. The handler reads the row's values through the fields, and
    // for a modified or deleted row the database's values through Field::oldValue.
    std::function<void(Query&, UpdateKind, UpdateAction&)> onUpdateRecord;
    // A failure of a row: the handler decides (left as Fail, the error is raised).
    std::function<void(Query&, const std::exception&, UpdateKind, UpdateAction&)> onUpdateError;

signals:
    // For grids and editors (not sent while controls are disabled).
    void dataReset();                     // opened, closed, refetched, cache cancelled
    void rowChanged(int row);             // values of a row changed
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row);         // the cursor moved
    void stateChanged(trelm::dataset::State state);
    void fieldChanged(int fieldIndex);    // a value of the current row changed
    // Editors write their pending text to the field (before post).
    void updateRecordRequested();
    // After the cursor moved (also on open): master-detail links follow this.
    void scrolled();

private:
    friend class Field;
    void releaseRows();
    struct Row {
        std::vector<QVariant> values;
        std::unique_ptr<std::vector<QVariant>> original; // database values of a pending row
        enum Status : unsigned char { Unmodified, Modified, Inserted } status = Unmodified;
        qint64 id = 0;
        qint64 seq = 0; // order of the first pending change
    };
    struct DeletedRow {
        Row row;
        int position;
    };

    void checkActive() const;
    void checkCanModify() const;
    void fire(const Event& e) { if (e) e(*this); }
    void setState(State s);
    void afterMove(); // AfterScroll and the notifications of a move
    void calcRow(std::vector<QVariant>& values);
    bool hasCalcFields() const { return onCalcFields && int(fields_.size()) > dataFieldCount_; }
    bool applyRow(UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>* original);
    void runUpdateStatement(UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>* original);
    std::vector<QVariant>& currentValues();
    const std::vector<QVariant>& currentValues() const;
    void setFieldValue(int index, const QVariant& value);
    void beginInsert(bool append);
    db::Params bindsFor(const QString& sql, const std::vector<QVariant>& values,
                        const std::vector<QVariant>* original) const;
    void takeMasterParams();
    // The query's parameters that the text uses; raises for one without a value.
    db::Params bindParams() const;
    void masterScrolled();
    void masterFieldChanged(int fieldIndex);

    db::Session* session_;
    QStringList sql_;
    QStringList openedSql_; // the text the open rows came from
    db::Params params_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Field>> retired_; // fields a reopen no longer has (kept alive for bindings)
    std::vector<std::pair<QString, std::pair<db::FieldType, int>>> calcDefs_;
    int dataFieldCount_ = 0;
    std::vector<Row> rows_;
    std::vector<DeletedRow> deleted_;
    std::vector<QVariant> editBuffer_;
    qint64 nextId_ = 1;
    qint64 nextSeq_ = 1;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    State state_ = State::Inactive;
    bool modified_ = false;
    std::vector<QVariant>* calcTarget_ = nullptr; // the row onCalcFields is filling
    // The database's values of the row an update-record handler is writing (null for an insert).
    const std::vector<QVariant>* updateOriginal_ = nullptr;
    bool inNewRecord_ = false;
    bool cached_ = false;
    bool appliedSinceChange_ = false;
    UpdateSql updateSql_;
    bool hasUpdateSql_ = false;
    QPointer<Query> master_;
    std::vector<QMetaObject::Connection> masterLinks_;
    int disabled_ = 0;
};

} // namespace trelm::dataset
