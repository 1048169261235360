#pragma once

#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <string_view>
#include <vector>

class EmailModel;
class EmailProxy;
namespace engine {
class Widget;
} // namespace engine

// The mail pop-up: the list of mails (title, send date, a background for selected, unread
// and read) beside the selected mail's body (title, text and, with attachments, the gold and
// goods cells with a claim button). It asks for the list whenever it opens.
class EmailLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(EmailLayer)
public:
    // The state of the entry animation, which decides how a row is drawn.
    enum PlayState { kMade = 0, kEntering = 1, kEntered = 2, kReselected = 4 };
    static constexpr int kEnteredFrame = 23;
    static constexpr int kReselectedFrame = 32;
    static constexpr int kStaggeredRows = 6;
    static constexpr float kCellSpacing = 100.0F;
    // The row timeline among a row item's actions.
    static constexpr int kRowTimelineTag = 0x6d61696c;

    // data: not used.
    EmailLayer(PlazaUiContext context, const EventValue& data);
    ~EmailLayer() override;

    void onEnter() override;
    void onExit() override;
    void setMyGlobalZOrder(int z) override;

    void playEnterAnimation();
    void selectEmail(int index);
    void hideContent();
    void showContent();
    void waitUpdateContent();
    void resetContent();
    void updateContent();
    void updateTitleList(bool fromList);
    void onClose();
    void onClaim();

    int getCurSelectIndex() const { return _curSelectIndex; }
    int getPlayState() const { return _bPlay; }
    engine::TableView* getTagListView() const { return _tagListView.get(); }
    // The row showing the mail at that position, while it is in view.
    engine::TableViewCell* rowAt(int position) const;
    // The mail position a row shows.
    int positionOf(const engine::TableViewCell& row) const;
    // The row's item node ("tag_item").
    static engine::Node* itemOf(const engine::TableViewCell& row);
    engine::Node* find(std::string_view path) const;
    template <typename T> T* find(std::string_view path) const { return dynamic_cast<T*>(find(path)); }

private:
    void initTilteList();
    void initContent();
    engine::TableViewCell* tableCellAtIndex(engine::TableView& table, long index);
    void drawRow(engine::Node& item, int position);
    void layoutText(std::string_view box, const std::string& text);
    long rowCount() const;
    std::int64_t selectedMailId() const;
    void registerEvents();
    void unregisterEvents();

    PlazaUiContext _context;
    EmailProxy* _nextProxy = nullptr;
    EmailModel* _model = nullptr;
    int _curSelectIndex = 0;
    int _bPlay = kMade;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::TableView> _tagListView;
    engine::Node* _contentNode = nullptr;
    engine::Node* _smallContent = nullptr;
    engine::Node* _bigContent = nullptr;
    engine::Node* _titleNode = nullptr;
    engine::Widget* _closeBT = nullptr;
    float _rowWidth = 0.0F;
    float _rowHeight = 0.0F;
    // The pop-ups' draw order, given to what is built after the pop-up was opened.
    float _globalZ = 0.0F;
    bool _listening = false;
};
