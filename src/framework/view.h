// TView: the base of every screen element. A view has bounds in its owner's
// coordinates, state and option flags, an event mask and a help context; it
// draws itself in Draw with the Write* calls, which are clipped to the view
// and to every owner, and reacts to events in HandleEvent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "framework/command_set.h"
#include "framework/commands.h"
#include "framework/draw_buffer.h"
#include "framework/event.h"
#include "framework/geometry.h"
#include "framework/theme.h"
#include "screen/screen_image.h"

class TGroup;

// State flags (TView::state).
constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfCursorVis = 0x0002;  // the text cursor shows while the view has the focus
constexpr uint16_t sfCursorIns = 0x0004;  // block cursor (insert mode off)
constexpr uint16_t sfShadow = 0x0008;     // a shadow falls to the right and below
constexpr uint16_t sfActive = 0x0010;     // inside the active window
constexpr uint16_t sfSelected = 0x0020;   // the current view of its owner
constexpr uint16_t sfFocused = 0x0040;    // selected, and every owner focused
constexpr uint16_t sfDragging = 0x0080;   // being moved or resized
constexpr uint16_t sfDisabled = 0x0100;   // takes no focused or positional events
constexpr uint16_t sfModal = 0x0200;      // running its own event loop (Execute)
constexpr uint16_t sfDefault = 0x0400;
constexpr uint16_t sfExposed = 0x0800;

// Option flags (TView::options).
constexpr uint16_t ofSelectable = 0x0001;  // can take the focus
constexpr uint16_t ofTopSelect = 0x0002;   // comes to the front when selected (windows)
constexpr uint16_t ofFirstClick = 0x0004;  // the click that selects it is also handled
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;   // sees focused events before the focused view
constexpr uint16_t ofPostProcess = 0x0020;  // sees focused events the focused view left
constexpr uint16_t ofBuffered = 0x0040;
constexpr uint16_t ofTileable = 0x0080;
constexpr uint16_t ofCenterX = 0x0100;  // centred horizontally when inserted
constexpr uint16_t ofCenterY = 0x0200;  // centred vertically when inserted
constexpr uint16_t ofCentered = ofCenterX | ofCenterY;
constexpr uint16_t ofValidate = 0x0400;  // Valid(cmReleasedFocus) is asked before the focus leaves

// Grow modes (TView::growMode): which edges follow the owner's bottom-right
// corner when the owner changes size.
constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;
constexpr uint8_t gfGrowRel = 0x10;

// Drag modes (TView::dragMode and DragView).
constexpr uint8_t dmDragMove = 0x01;
constexpr uint8_t dmDragGrow = 0x02;
constexpr uint8_t dmLimitLoX = 0x10;
constexpr uint8_t dmLimitLoY = 0x20;
constexpr uint8_t dmLimitHiX = 0x40;
constexpr uint8_t dmLimitHiY = 0x80;
constexpr uint8_t dmLimitAll = 0xF0;

class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  TGroup* owner = nullptr;
  TPoint origin;  // top-left corner in the owner's coordinates
  TPoint size;
  TPoint cursor;  // text cursor position in the view's own coordinates
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;
  uint16_t helpCtx = hcNoContext;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;

  // Geometry. Bounds are in the owner's coordinates, the extent in the view's own.
  TRect GetBounds() const;
  TRect GetExtent() const;
  virtual void ChangeBounds(const TRect& bounds);
  void Locate(const TRect& bounds);  // ChangeBounds within the size limits, then redraw
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // The bounds this view takes when its owner's size changes by `delta`.
  TRect CalcBounds(TPoint delta) const;
  // Moves or resizes the view with the mouse (from a mouse-down event) or the
  // keyboard (arrows move, Shift+arrows resize, Enter keeps, Esc restores).
  virtual void DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint min_size,
                        TPoint max_size);

  // Drawing. Draw writes the whole view (the writes land only inside the
  // area being composed); DrawView asks for the screen the view covers, its
  // shadow included, to be drawn at the next screen update (drawing happens
  // once per loop turn), DrawView(part) for a part of it (own coordinates).
  virtual void Draw();
  void DrawView();
  void DrawView(const TRect& part);
  // Called on every visible view before each composition, owners first. A
  // view whose picture is costly to compare on screen may build it here and
  // ask with DrawView(part) for just the part that changed; the default does
  // nothing.
  virtual void PrepareDraw() {}
  // Asks for a screen update that calls PrepareDraw without marking any
  // part of the screen itself.
  static void AskToPrepare();
  // The attribute of a theme element in this view's window palette.
  uint8_t GetColor(ThemeColor color) const;
  virtual WindowPalette PaletteKind() const;

  // Writes into the screen, clipped to this view and its owners. Coordinates
  // are the view's own. These calls take effect inside Draw; made elsewhere
  // they ask for a redraw instead.
  void WriteBuf(int x, int y, int w, int h, const platform::ScreenCell* cells, int stride = 0);
  // cells[i] = attr * 256 + character, row by row with the given stride.
  void WriteBuf(int x, int y, int w, int h, const uint16_t* cells, int stride = 0);
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer);
  // Writes the first w cells of the buffer on each of h rows.
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void WriteChar(int x, int y, uint8_t ch, uint8_t attr, int count);
  void WriteStr(int x, int y, std::string_view text, uint8_t attr);
  // Writes "~x~" text with the marked part in `hot`.
  void WriteCStr(int x, int y, std::string_view text, uint8_t normal, uint8_t hot);

  // The text cursor shows at `cursor` while the view is focused and sfCursorVis is set.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();

  // Events.
  virtual void HandleEvent(TEvent& event);
  // Marks the event handled; its infoPtr then names this view.
  void ClearEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  // Reads events until one in `mask` or a mouse release comes; false on the release.
  bool MouseEvent(TEvent& event, uint16_t mask);
  TPoint MakeLocal(TPoint screen_point) const;
  TPoint MakeGlobal(TPoint local_point) const;
  bool MouseInView(TPoint screen_point) const;
  bool ContainsMouse(const TEvent& event) const;

  // Validity and data exchange. Data records hold the bytes of each control
  // in insertion order; each control reads or writes DataSize() bytes.
  virtual bool Valid(uint16_t command);
  virtual size_t DataSize();
  virtual void GetData(void* record);
  virtual void SetData(const void* record);

  // State.
  virtual void SetState(uint16_t flags, bool enable);
  bool GetState(uint16_t flags) const { return (state & flags) == flags; }
  virtual uint16_t GetHelpCtx();
  void Select();
  // Selects the view when the focus may leave the current view; false if not.
  bool Focus();
  void Show();
  void Hide();
  void MakeFirst();         // brings the view to the front of its owner
  TView* NextView() const;  // the next view in the owner's tab order, or nullptr
  TView* PrevView() const;

  // Modal execution.
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  // The innermost modal view (the application when nothing else runs).
  static TView* TopView();

  // The command set shared by the whole program.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(std::initializer_list<uint16_t> commands);
  static void DisableCommands(std::initializer_list<uint16_t> commands);
  static TCommandSet GetCommands();
  static void SetCommands(const TCommandSet& commands);
  static bool commandSetChanged;  // set by every real change; cleared by the change notice

  // Set while the screen is composed: where Write* calls land, the area the
  // composition draws and the clip rectangle of the view being drawn (both
  // in screen coordinates).
  static platform::ScreenImage* drawTarget;
  static TRect drawArea;
  TRect drawClip;
  // The composition pass that drew this view last; a redraw asked for during
  // a pass needs another pass only when the view was already drawn in it.
  static uint32_t composePass;
  uint32_t drawnInPass = 0;

 private:
  static TCommandSet commands_;
  bool CanWrite() const;
  // The screen rectangle the view and its shadow cover.
  TRect ScreenArea() const;
};

// Sends an event to `receiver` at once; returns the infoPtr of the view that
// cleared it (usually the handler itself), or nullptr when nobody did.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* info_ptr);

// Removes a view from its owner and deletes it.
void Destroy(TView* view);
